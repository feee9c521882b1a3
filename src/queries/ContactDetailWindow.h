#pragma once
// One listed contact in full, shown from the location query.  Edits made in
// its boxes are not stored.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;

#include <QList>
#include <QString>

#include <utility>

// The "DX Detail" window of the location query's View Detail (object name "DXDetail").
class ContactDetailWindow : public QDialog {
    Q_OBJECT
public:
    explicit ContactDetailWindow(QWidget* parent = nullptr);
    ~ContactDetailWindow() override;

    // Fills every box; empty texts show as empty boxes.
    void Fill(const QString& callSign, const QString& date, const QString& time,
              const QString& frequency, const QString& location, const QString& state,
              const QString& band, const QString& comment);
    // The contact's other ADIF fields (name, value), in the order given;
    // Fill empties the list.
    void FillFields(const QList<std::pair<QString, QString>>& fields);

    QLineEdit* txtCallSign = nullptr;
    QLineEdit* txtDate = nullptr;
    QLineEdit* txtTime = nullptr;
    QLineEdit* txtFreq = nullptr;
    QLabel* lblBand = nullptr;
    QLineEdit* txtLocation = nullptr;
    QLineEdit* txtState = nullptr;
    QTextEdit* txtComment = nullptr;
    QTableWidget* tblFields = nullptr; // the other ADIF fields, read only
    QPushButton* cmdReturn = nullptr;

    void cmdReturn_Click();
};
