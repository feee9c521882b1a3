/*
 * Shows a small modal dialog that collects one keyword and leaves it in txtKeyword for the caller
 * to read. Search closes it through accept() with the text kept, while Return goes through
 * reject(), which empties the box. A caller can therefore tell a cancelled search by the empty
 * text alone, without looking at the dialog's result code.
 */
#include "queries/KeywordEntryDialog.h"

#include "shared/Routines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

KeywordEntryDialog::KeywordEntryDialog(QWidget* parent) : QDialog(parent)
{
    using dx::twips;
    setObjectName(QStringLiteral("frmGetKy"));
    setWindowTitle(tr("Comment Keyword Search"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* label = new QLabel(tr("Enter Keyword"), this);
    txtKeyword = new QLineEdit(this);
    txtKeyword->setObjectName(QStringLiteral("txtKeyword"));
    txtKeyword->setAccessibleName(tr("Enter Keyword"));
    label->setBuddy(txtKeyword);
    cmdSearch = new QPushButton(tr("&Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAccessibleName(tr("Search"));
    cmdSearch->setDefault(true);
    cmdReturn = new QPushButton(tr("&Return"), this);
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
    cmdReturn->setAccessibleName(tr("Return"));
    // Without this Qt would make Return the default button whenever it has the focus, and Enter
    // would then cancel instead of search.
    cmdReturn->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(txtKeyword, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSearch);
    buttons->addWidget(cmdReturn);
    auto* all = new QVBoxLayout(this);
    all->addLayout(row);
    all->addLayout(buttons);

    connect(cmdSearch, &QPushButton::clicked, this, &KeywordEntryDialog::cmdSearch_Click);
    connect(cmdReturn, &QPushButton::clicked, this, &KeywordEntryDialog::cmdReturn_Click);
    resize(twips(4995), twips(1530));
}

void KeywordEntryDialog::showEvent(QShowEvent* e)
{
    // Every activation starts with an empty keyword.
    txtKeyword->clear();
    txtKeyword->setFocus();
    QDialog::showEvent(e);
}

void KeywordEntryDialog::cmdSearch_Click()
{
    accept();
}

void KeywordEntryDialog::cmdReturn_Click()
{
    reject();
}

// Escape and the title bar's close button end up here too, so each of these ways out leaves the
// same empty box.
void KeywordEntryDialog::reject()
{
    // Leaving without a search leaves no keyword behind.
    txtKeyword->clear();
    QDialog::reject();
}
