#pragma once
// The captioned fields that show one contact in the contact detail window
// and the keyword search results window.
class QGridLayout;
class QLabel;
class QLineEdit;
class QTextEdit;
class QWidget;

namespace dx {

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
