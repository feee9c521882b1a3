/*
 * Lays out a grid of count labels and fills it from a BandMatrix. The constructor makes the
 * headings and the nine fixed band rows once, and bandRow finds their labels by row index.
 * showCounts can run again for each report: it deletes and rebuilds the extra band rows but only
 * changes the text of the fixed cells. The grid and the headings are members because those extra
 * rows need them after construction.
 */
#include "reports/BandMatrixWindow.h"

#include "platform/AccentColours.h"
#include "platform/Accessible.h"
#include "logging/BandPlan.h"
#include "reports/BandMatrix.h"
#include "shared/Routines.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

BandMatrixWindow::BandMatrixWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DXBand"));
    setWindowTitle(tr("VO Verirudi by Band"));
    // No control menu and no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(dx::twips(6690), dx::twips(4635));

    auto* grid = grid_ = new QGridLayout;
    const QStringList headings = headings_ = QStringList{tr("Band"), tr("Count"),
                               QStringLiteral("US"),   tr("Non-US"),
                               QStringLiteral("USB"),  QStringLiteral("LSB"),
                               QStringLiteral("CW"),   QStringLiteral("AM"),
                               QStringLiteral("FM")};
    for (int c = 0; c < headings.size(); ++c) {
        auto* h = new QLabel(headings[c], this);
        h->setObjectName(QStringLiteral("lblHead%1").arg(c));
        dx::setAccent(h, dx::Accent::Blue);
        h->setAlignment(Qt::AlignCenter);
        grid->addWidget(h, 0, c);
    }
    // Grid row 0 holds the headings and column 0 the captions, so everything shifts by one. Matrix
    // row 4 with c = 2 becomes the label tot20_2 at grid row 5, column 3.
    for (int r = 0; r < int(dx::kMatrixBands.size()); ++r) {
        const QString band = QString::number(dx::kMatrixBands[r]);
        auto* caption = new QLabel(band, this);
        caption->setObjectName(QStringLiteral("lblBand%1").arg(band));
        dx::setAccent(caption, dx::Accent::Maroon);
        caption->setAlignment(Qt::AlignCenter);
        grid->addWidget(caption, r + 1, 0);
        auto& cells = bandRow(r);
        for (int c = 0; c < 8; ++c) {
            auto* cell = new QLabel(this);
            cell->setObjectName(QStringLiteral("tot%1_%2").arg(band).arg(c));
            // Heading 0 belongs to the caption column, so count c takes heading c + 1.
            dx::exposeValue(cell, QStringLiteral("%1 m %2").arg(band, headings[c + 1]));
            cell->setAlignment(Qt::AlignCenter);
            cell->setFrameShape(QFrame::Panel);
            cell->setFrameShadow(QFrame::Sunken);
            cells[c] = cell;
            grid->addWidget(cell, r + 1, c + 1);
        }
    }
    cmdReturn = new QPushButton(tr("&Return"), this);
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
    cmdReturn->setAccessibleName(tr("Return"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdReturn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(bottom);
    connect(cmdReturn, &QPushButton::clicked, this, &BandMatrixWindow::cmdReturn_Click);
}

std::array<QLabel*, 8>& BandMatrixWindow::bandRow(int row)
{
    // Must stay in the order of kMatrixBands, because callers take row from an index into that
    // array. There is no range check, so row has to be 0 to 8.
    std::array<QLabel*, 8>* rows[] = {&tot10, &tot12, &tot15, &tot17, &tot20,
                                      &tot30, &tot40, &tot80, &tot160};
    return *rows[row];
}

void BandMatrixWindow::showCounts(const dx::BandMatrix& matrix)
{
    // Both calls to this method may carry different bands, so the rows of the last call go first.
    // The labels are children of the window and would otherwise stay until it is destroyed.
    for (auto& row : otherRows)
        for (QLabel* l : row) {
            grid_->removeWidget(l);
            delete l;
        }
    // Emptied before the rebuild, as the pointers are dead and the size decides the grid row of
    // each new band.
    otherRows.clear();
    // A band beyond the ten has a row of its own after the nine, in the band
    // plan's order, only while the log holds it.
    for (const dx::OtherBandCounts& o : matrix.others) {
        // A number that the plan does not know is captioned with its bare digits.
        const auto plan = dx::BandPlan::byNumber(o.number);
        const QString name = plan ? QString::fromLatin1(plan->adif) : QString::number(o.number);
        // "70cm" is said "70 cm", as the nine are "20 m".
        QString spoken = name;
        // Steps back over the trailing letters to the start of the unit: from 4 down to 2 for
        // "70cm", where the blank goes in. A name with no trailing letters, or of letters alone,
        // stays as it is.
        qsizetype unit = spoken.size();
        while (unit > 0 && spoken[unit - 1].isLetter())
            --unit;
        if (unit > 0 && unit < spoken.size())
            spoken.insert(unit, u' ');
        // The heading and the nine fixed rows come first, so the first extra band is at 9 + 0 + 1
        // = 10 and the next at 11.
        const int r = int(dx::kMatrixBands.size()) + int(otherRows.size()) + 1;
        std::array<QLabel*, 9> row{};
        auto* caption = new QLabel(name, this);
        caption->setObjectName(QStringLiteral("lblBand%1").arg(name));
        dx::setAccent(caption, dx::Accent::Maroon);
        caption->setAlignment(Qt::AlignCenter);
        grid_->addWidget(caption, r, 0);
        row[0] = caption;
        for (int c = 0; c < 8; ++c) {
            auto* cell = new QLabel(this);
            cell->setObjectName(QStringLiteral("tot%1_%2").arg(name).arg(c));
            dx::exposeValue(cell, QStringLiteral("%1 %2").arg(spoken, headings_[c + 1]));
            cell->setAlignment(Qt::AlignCenter);
            cell->setFrameShape(QFrame::Panel);
            cell->setFrameShadow(QFrame::Sunken);
            const qint64 n = o.cells[c];
            cell->setText(n == 0 ? QString() : QString::number(n));
            grid_->addWidget(cell, r, c + 1);
            row[c + 1] = cell;
        }
        // Kept so that the next showCounts can find and delete the caption and the eight cells
        // together.
        otherRows.push_back(row);
    }
    for (int r = 0; r < int(dx::kMatrixBands.size()); ++r) {
        auto& cells = bandRow(r);
        for (int c = 0; c < 8; ++c) {
            const qint64 n = matrix.cells[r][c];
            cells[c]->setText(n == 0 ? QString() : QString::number(n));
        }
    }
}

void BandMatrixWindow::cmdReturn_Click()
{
    hide();
    done(QDialog::Accepted);
}

void BandMatrixWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Centring happens at the first show only, so a window the user has moved is not placed anew
    // when it is shown again.
    if (!centred_) {
        centred_ = true;
        dx::CenterForm(this);
    }
}
