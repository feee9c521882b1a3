#pragma once
// The About window.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The "About" window of the About menu item (object name "DXAbout").
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    QFrame* pnlTitle = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* lblAuthor = nullptr;
    QLabel* lblEmail = nullptr;
    QLabel* lblFolder = nullptr; // the application folder in use
    QPushButton* cmdClose = nullptr;

    void cmdClose_Click();

protected:
    void showEvent(QShowEvent* e) override;
};

namespace dx {
// "Version " and the major, minor and revision numbers of `version`
// ("1.0.0" for this release; missing parts read as 0).
QString versionLine(const QString& version);
// The About window, created on first use and again after it was closed
// through the window system.
AboutWindow* aboutWindow(QWidget* parent = nullptr);
} // namespace dx
