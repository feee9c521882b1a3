/*
 * Declares a bare dialog class that adds only a constructor to QDialog.
 */
#pragma once
#include <QDialog>

class frmGlobe : public QDialog {
    Q_OBJECT
public:
    explicit frmGlobe(QWidget* parent = nullptr);
};
