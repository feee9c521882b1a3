#pragma once
// The program's own bearing window, used when WINHDG.EXE is not in the
// application folder: from home to a call sign, prefix or locator, the
// entity, the short-path and long-path bearings and distances, and the
// great-circle path drawn on the globe of the splash.
#include "entities/Maidenhead.h"

#include <QDialog>
#include <QPixmap>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The "Bearings" window of the Bearings menu item without WINHDG.EXE (object name "DXBearing").
class BearingWindow : public QDialog {
    Q_OBJECT
public:
    explicit BearingWindow(QWidget* parent = nullptr);

    // Works out the answer for the text of txtTarget.
    void txtTarget_Change();
    void cmdClose_Click();

    QLineEdit* txtTarget = nullptr;
    QLabel* lblHome = nullptr;
    QLabel* lblEntity = nullptr;
    QLabel* lblShortPath = nullptr;
    QLabel* lblLongPath = nullptr;
    QLabel* picPath = nullptr;
    QPushButton* cmdClose = nullptr;

    // Where the answer points, when it found a place.
    std::optional<dx::GeoPoint> target() const { return target_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void setValue(QLabel* label, const QString& caption, const QString& value);
    void drawPath();

    std::optional<dx::GeoPoint> home_;
    std::optional<dx::GeoPoint> target_;
    bool centred_ = false;
};

namespace dx {
// The globe picture of `size` pixels with the short path (solid) and the long
// path (dashed) from home to target, seen from above home.
QPixmap pathPixmap(int size, const GeoPoint& home, const std::optional<GeoPoint>& target);
} // namespace dx
