#pragma once
// The captioned fields that show one contact in the contact detail window
// and the keyword search results window.
class QGridLayout;
class QLabel;
class QLineEdit;
class QTextEdit;
class QWidget;

#include <QList>
#include <QString>

#include <utility>

namespace dx {

class Database;

// The ADIF fields of contact `id` beyond the ones the window shows in boxes:
// its submode and everyday fields that hold a value (named as ADIF names
// them), then the fields kept from its import, in their order.  None for a
// log without them.  Throws DbError.
QList<std::pair<QString, QString>> otherAdifFields(Database& db, qint64 id);

struct ContactFields {
    QLineEdit* callSign = nullptr;
    QLineEdit* date = nullptr;
    QLineEdit* time = nullptr;
    QLineEdit* freq = nullptr;
    QLabel* band = nullptr;
    QLineEdit* location = nullptr;
    QTextEdit* comment = nullptr;

    // Creates the fields as children of parent, named and captioned.
    explicit ContactFields(QWidget* parent);
    // Lays them out as captioned rows 0 to 5 of grid, `span` columns wide from
    // column 1; besideLocation, when given, takes the location row's last column.
    void addTo(QGridLayout* grid, int span, QWidget* besideLocation = nullptr) const;

private:
    QWidget* parent_;
};

} // namespace dx
