/*
 * A QDialog subclass that declares just its constructor, parent optional.
 */
#pragma once
#include <QDialog>

class DXStats : public QDialog {
    Q_OBJECT
public:
    explicit DXStats(QWidget* parent = nullptr);
};
