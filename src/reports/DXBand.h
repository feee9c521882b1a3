/*
 * Declares a plain QDialog subclass that adds nothing but its constructor.
 */
#pragma once
#include <QDialog>

class DXBand : public QDialog {
    Q_OBJECT
public:
    explicit DXBand(QWidget* parent = nullptr);
};
