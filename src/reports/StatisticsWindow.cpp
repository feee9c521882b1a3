/*
 * Builds a fixed-size dialog of captions and count labels, and fills the labels from a Statistics
 * value. The constructor creates the count labels empty; showCounts writes their texts and can be
 * called again to replace them. Showing the dialog centres it the first time, and the Return
 * button closes it without destroying it, so the same window can be shown again.
 */
#include "reports/StatisticsWindow.h"

#include "platform/AccentColours.h"
#include "platform/Accessible.h"
#include "reports/Statistics.h"
#include "shared/NumText.h"
#include "shared/Routines.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

StatisticsWindow::StatisticsWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DXStats"));
    setWindowTitle(QString());
    setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogInfoView));
    // Fixed single border, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint);
    setFixedSize(dx::twips(6330), dx::twips(3555));

    // The grid is created without a parent; addLayout further down hands it to the dialog's own
    // layout, which then owns it.
    auto* grid = new QGridLayout;
    auto caption = [this](const QString& text, dx::Accent colour) {
        auto* l = new QLabel(text, this);
        dx::setAccent(l, colour);
        return l;
    };
    // Makes an empty value label; its text comes from showCounts, while the object name and the
    // accessible name are fixed here.
    auto count = [this](const QString& name, const QString& accessible) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        dx::exposeValue(l, accessible);
        dx::setAccent(l, dx::Accent::Maroon);
        return l;
    };
    const dx::Accent blue = dx::Accent::Blue;
    const QStringList heads{tr("Region"), tr("Region"),
                            QStringLiteral("Mode"), tr("Antenna")};
    // Each of the four groups takes three grid columns: caption at p * 3, count at p * 3 + 1 and a
    // dividing line at p * 3 + 2. The Mode group (p = 2) therefore sits in columns 6 and 7, which
    // the loops below use as plain numbers.
    for (int p = 0; p < 4; ++p) {
        grid->addWidget(caption(heads[p], blue), 0, p * 3);
        grid->addWidget(caption(tr("Count"), blue), 0, p * 3 + 1);
        if (p < 3) {
            auto* line = new QFrame(this);
            line->setFrameShape(QFrame::VLine);
            // The line spans six rows, the heading and the five value rows; the last group has
            // nothing to its right and gets none.
            grid->addWidget(line, 0, p * 3 + 2, 6, 1);
        }
    }
    for (int r = 0; r < 10; ++r) {
        const QString cap = r == 0 ? QStringLiteral("0 ") : QString::number(r);
        lblc[r] = count(QStringLiteral("lblc%1").arg(r), tr("Region %1").arg(r));
        // Ten regions fill two groups of five rows: region 7 gives pair 1 and row 1 + 7 % 5 = 3,
        // so its caption is in column 3 and its count in column 4.
        const int pair = r / 5;
        grid->addWidget(caption(cap, blue), 1 + r % 5, pair * 3);
        grid->addWidget(lblc[r], 1 + r % 5, pair * 3 + 1);
    }
    // The order must match the ModeGroup enumeration, because showCounts uses the same index for
    // the label and the count.
    const QStringList modes{QStringLiteral("SSB"), tr("Data"), QStringLiteral("CW"),
                            QStringLiteral("AM"), QStringLiteral("FM")};
    for (int m = 0; m < 5; ++m) {
        lblm[m] = count(QStringLiteral("lblm%1").arg(m + 1), modes[m]);
        grid->addWidget(caption(modes[m], blue), 1 + m, 6);
        grid->addWidget(lblm[m], 1 + m, 7);
    }
    lblBeamCount = count(QStringLiteral("lblBeamCount"), tr("Beam"));
    lblLongWireCount = count(QStringLiteral("lblLongWireCount"), tr("LWire"));
    lblDipoleCount = count(QStringLiteral("lblDipoleCount"), tr("Dipole"));
    lblG5RVCount = count(QStringLiteral("lblG5RVCount"), QStringLiteral("G5RV"));
    lblQuadCount = count(QStringLiteral("lblQuadCount"), tr("Vert"));
    const QStringList ants{tr("Beam"), tr("LWire"),
                           QStringLiteral("Dipole"), QStringLiteral("G5RV"), tr("Vert")};
    // These labels must stay in the order of the captions in ants, since one index places both in
    // a row.
    QLabel* antLabels[] = {lblBeamCount, lblLongWireCount, lblDipoleCount, lblG5RVCount,
                           lblQuadCount};
    for (int a = 0; a < 5; ++a) {
        grid->addWidget(caption(ants[a], blue), 1 + a, 9);
        grid->addWidget(antLabels[a], 1 + a, 10);
    }

    lblForeign = count(QStringLiteral("lblForeign"), tr("Foreign Contacts"));
    lblUSContacts = count(QStringLiteral("lblUSContacts"), tr("US Contacts"));
    lblTotalContacts = count(QStringLiteral("lblTotalContacts"), tr("Total Contacts"));
    Command1 = new QPushButton(tr("&Return"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(tr("Return"));
    // The bottom row reads as a sum: foreign contacts + US contacts = total contacts.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(caption(tr("Foreign Contacts"), blue));
    bottom->addWidget(lblForeign);
    bottom->addWidget(caption(tr("+  US Contacts"), blue));
    bottom->addWidget(lblUSContacts);
    bottom->addWidget(caption(QStringLiteral("="), blue));
    bottom->addWidget(lblTotalContacts);
    bottom->addStretch(1);
    bottom->addWidget(Command1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    layout->addWidget(rule);
    layout->addLayout(bottom);
    connect(Command1, &QPushButton::clicked, this, &StatisticsWindow::Command1_Click);
}

void StatisticsWindow::showCounts(const dx::Statistics& s)
{
    // The loop limits here match the sizes of both the label arrays and the count arrays; a new
    // mode group needs a label, a caption and a higher limit.
    for (int r = 0; r < 10; ++r)
        lblc[r]->setText(dx::signText(s.regions[r]));
    for (int m = 0; m < 5; ++m)
        lblm[m]->setText(dx::signText(s.modes[m]));
    lblBeamCount->setText(dx::signText(s.antennas[dx::AntBeam]));
    lblLongWireCount->setText(dx::signText(s.antennas[dx::AntLongWire]));
    lblDipoleCount->setText(dx::signText(s.antennas[dx::AntDipole]));
    lblG5RVCount->setText(dx::signText(s.antennas[dx::AntG5RV]));
    lblQuadCount->setText(dx::signText(s.antennas[dx::AntVertical]));
    lblForeign->setText(dx::signText(s.foreign()));
    lblUSContacts->setText(dx::signText(s.us));
    // The sum equals s.total, because foreign() is total - us: with 100 contacts of which 30 are
    // US, the row shows 70 + 30 = 100.
    lblTotalContacts->setText(dx::signText(s.foreign() + s.us));
}

void StatisticsWindow::Command1_Click()
{
    hide();
    // Sets the dialog's result, which also ends a modal exec() if one is running.
    done(QDialog::Accepted);
}

void StatisticsWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Centring happens on the first show only, so a position the user has moved the window to is
    // kept when it is shown again.
    if (!centred_) {
        centred_ = true;
        dx::CenterForm(this);
    }
}
