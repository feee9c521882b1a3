/*
 * Lets features read and fill the main window's entry through LogEntry, without knowing its
 * widgets. Nothing is cached: each getter and setter goes straight to the box, and user actions
 * come back as LogEntry signals.
 */
#include "app/MainEntry.h"

#include "app/DXMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dx {

// textEdited and activated fire for the user's actions only, so setFrequency and setMode do not
// echo back as typing or picking.
MainEntry::MainEntry(DXMain& main) : LogEntry(&main), main_(main)
{
    setObjectName(QStringLiteral("mainEntry"));
    connect(main_.txtFreq, &QLineEdit::textEdited, this, &LogEntry::frequencyTyped);
    connect(main_.cboMode, &QComboBox::activated, this, &LogEntry::modePicked);
    connect(main_.cmdNew, &QPushButton::clicked, this, &LogEntry::started);
}

bool MainEntry::isNew() const { return main_.IsNew; }
QString MainEntry::callSign() const { return main_.cboCallSign->currentText(); }
void MainEntry::setCallSign(const QString& text) { main_.cboCallSign->setEditText(text); }
QString MainEntry::frequency() const { return main_.txtFreq->text(); }
void MainEntry::setFrequency(const QString& text) { main_.txtFreq->setText(text); }

// The number goes into the "tag" property, where readers find the band without parsing the
// caption.
void MainEntry::setBand(const QString& caption, const QString& number)
{
    main_.lblFreq->setText(caption);
    main_.lblFreq->setProperty("tag", number);
}

void MainEntry::focusFrequency() { main_.txtFreq->setFocus(); }

QStringList MainEntry::modes() const
{
    QStringList names;
    for (int i = 0; i < main_.cboMode->count(); ++i)
        names << main_.cboMode->itemText(i);
    return names;
}

QString MainEntry::mode() const { return main_.cboMode->currentText(); }

void MainEntry::setMode(const QString& name)
{
    // A name not in the list gives -1, which leaves no mode selected.
    main_.cboMode->setCurrentIndex(main_.cboMode->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace dx
