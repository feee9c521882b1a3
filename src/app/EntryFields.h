#pragma once
// The main window's entry fields as one contact: filled from a stored
// contact, and read into the values a save stores.
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

class DXMain;
class QComboBox;

namespace dx {

struct ContactEntry;

class EntryFields {
public:
    // Shows the contact whose columns `field` gives by name. From a search,
    // the key is shown first and a missing band leaves the caption as it is.
    static void show(DXMain& w, const std::function<QVariant(const QString&)>& field, bool fromSearch);
    // Empty fields for a new contact, dated and timed now (the window's
    // clock); gives that local date and time.
    static QDateTime clear(DXMain& w);
    // The entry as typed; the equipment values are left empty.
    static ContactEntry read(const DXMain& w);
    // Chooses text in box; a fixed list that lacks it gains it, so a save
    // writes the stored value back.
    static void setComboText(QComboBox* box, const QString& text);
};

} // namespace dx
