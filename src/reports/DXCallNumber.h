/*
 * Declares a QDialog subclass with a constructor and no further members.
 */
#pragma once
#include <QDialog>

class DXCallNumber : public QDialog {
    Q_OBJECT
public:
    explicit DXCallNumber(QWidget* parent = nullptr);
};
