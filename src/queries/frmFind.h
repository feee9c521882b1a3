#pragma once
#include <QDialog>

class frmFind : public QDialog {
    Q_OBJECT
public:
    explicit frmFind(QWidget* parent = nullptr);
    // "Comment Find" while the window holds the results of a search.
    QString Tag;
};
