#pragma once
// The comment keyword search: asks for a keyword, finds the contacts whose
// comment contains it and shows them in the results window.
#include <memory>

class QWidget;
class KeywordResultsWindow;

namespace dx {
class Database;

// Runs one search.  The log is opened into myDb (the main window's handle).
// The results window is dx::windows().find, created when there is none.
void KeywordSearch(std::shared_ptr<Database>& myDb, QWidget* parent);

} // namespace dx
