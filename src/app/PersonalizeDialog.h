#pragma once
// Personalization: the operator's call sign and home location, kept in dx.ini
// and shown in the main window's title.
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dx {
inline const QString kTitleBase = QStringLiteral("VO Verirudi Skyvane ");
// The title read from dx.ini at start-up: base + " of " + call + ", " + location.
QString startupTitle(const QString& iniFile);
} // namespace dx

// The dialog of File > Personalize (object name "DXCustom").
class PersonalizeDialog : public QDialog {
    Q_OBJECT
public:
    explicit PersonalizeDialog(QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtCallSign = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtQth = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txtLocator = nullptr; // home Maidenhead locator, 4, 6, 8 or 10 characters
    // Contact times typed and shown in UTC on the 24-hour clock (dx.ini).
    QCheckBox* chkUtcEntry = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdSave = nullptr;

    void cmdCancel_Click();
    void cmdSave_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    bool centred_ = false;
};
