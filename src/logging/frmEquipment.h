/*
 * Declares a plain dialog that adds only a constructor.
 */
#pragma once
#include <QDialog>

class frmEquipment : public QDialog {
    Q_OBJECT
public:
    explicit frmEquipment(QWidget* parent = nullptr);
};
