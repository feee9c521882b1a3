/*
 * Declares the modal dialog that shows one contact's fields.
 */
#pragma once
#include <QDialog>

class DXDetail : public QDialog {
    Q_OBJECT
public:
    explicit DXDetail(QWidget* parent = nullptr);
};
