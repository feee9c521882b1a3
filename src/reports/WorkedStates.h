#pragma once
// Which of the fifty US states the log has a US contact with: the counting
// behind the Worked All States map, kept free of windows.
#include <QString>
#include <QStringList>

namespace dx {

class Database;

// The fifty two-letter state codes (DC and territories are not among them).
const QStringList& stateCodes();
// True for one of the fifty codes, compared exactly (letter case counts).
bool isStateCode(const QString& code);

struct WorkedStates {
    QStringList counted; // distinct codes in order of first appearance
    int worked = 0;
    int unworked() const { return 50 - worked; }
    bool isWorked(const QString& code) const { return counted.contains(code); }
};

// Counts the distinct state codes among the given State values; empty values
// and codes outside the fifty count for nothing.
WorkedStates tallyWorkedStates(const QStringList& states);

// What makes a state count on the map: a contact worked (as always), or
// one confirmed by a paper card (the QSL box), by LoTW, or by either.
enum class StateCount { Worked, Card, Lotw, Either };

// The State values of every contact whose US flag is "Y" (and that is
// confirmed as `count` asks), in one query.  An empty list for Worked
// means the log has no US contact.  Throws DbError.
QStringList usContactStates(Database& db, StateCount count = StateCount::Worked);
// The same from the counts the log keeps: each State value once, without
// reading the contacts.  Throws DbError.
QStringList keptUsContactStates(Database& db, StateCount count = StateCount::Worked);

} // namespace dx
