#pragma once
// The start-up splash: a globe, the program's title and its authorship.
// It shows itself and centres itself as soon as it is constructed.
#include <QDialog>
#include <QPixmap>

class QLabel;

// The splash shown at start-up (object name "frmGlobe").
class SplashWindow : public QDialog {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    QLabel* picGlobe = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblAuthor = nullptr;
    QLabel* lblCopyright = nullptr;
};

namespace dx {
// A globe of `size` pixels square: a shaded sphere with meridians and parallels.
QPixmap globePixmap(int size);
} // namespace dx
