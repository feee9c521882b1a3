/*
 * A QDialog subclass that declares nothing beyond a constructor with an optional parent.
 */
#pragma once
#include <QDialog>

class DXForeig : public QDialog {
    Q_OBJECT
public:
    explicit DXForeig(QWidget* parent = nullptr);
};
