/*
 * A QDialog subclass that declares nothing beyond a constructor with an optional parent.
 */
#pragma once
#include <QDialog>

class DXLoc : public QDialog {
    Q_OBJECT
public:
    explicit DXLoc(QWidget* parent = nullptr);
};
