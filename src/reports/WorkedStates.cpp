/*
 * Decides which states count as worked in a log. Two functions collect states for a chosen kind of
 * confirmation, one from the contacts themselves and the other from summary rows. Neither checks
 * the text it finds; tallyWorkedStates takes such a list and keeps valid codes once each.
 */
#include "reports/WorkedStates.h"

#include "store/DbEngine.h"
#include "store/LogSummary.h"


namespace dx {

const QStringList& stateCodes()
{
    static const QStringList codes = {
        "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "IA", "ID",
        "IL", "IN", "KS", "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT",
        "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY", "OH", "OK", "OR", "PA", "RI",
        "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY"};
    return codes;
}

bool isStateCode(const QString& code)
{
    // Letter case matters, so "tx" is not a code.
    return code.size() == 2 && stateCodes().contains(code, Qt::CaseSensitive);
}

WorkedStates tallyWorkedStates(const QStringList& states)
{
    WorkedStates result;
    for (const QString& state : states) {
        if (!isStateCode(state))
            continue;
        // The result keeps the order of first appearance, and worked equals the length of counted:
        // "TX", "tx", "TX", "CA" gives TX and CA, with worked = 2.
        const bool alreadyCounted = result.counted.contains(state);
        if (!alreadyCounted) {
            result.counted << state;
            ++result.worked;
        }
    }
    return result;
}

QStringList usContactStates(Database& db, StateCount count)
{
    // With lotw left at "0", a log without that column finds nothing for Lotw, and Either comes
    // down to cards alone.
    QString card = QStringLiteral("coalesce(QSL, 0) <> 0"), lotw = QStringLiteral("0");
    // A log from before the LoTW column has cards only.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('dx_contact') "
                                 "WHERE name = 'LotwRcvd' COLLATE NOCASE")).toInt() > 0)
        lotw = QStringLiteral("upper(trim(coalesce(LotwRcvd, ''))) IN ('Y', 'V')");
    QString sql = QStringLiteral("SELECT State FROM dx_contact WHERE us = 'Y'");
    switch (count) {
    case StateCount::Worked: break;
    case StateCount::Card: sql += QStringLiteral(" AND ") + card; break;
    case StateCount::Lotw: sql += QStringLiteral(" AND ") + lotw; break;
    // The brackets matter: AND binds tighter than OR, so without them the second condition would
    // let in contacts that are not US.
    case StateCount::Either: sql += QStringLiteral(" AND (%1 OR %2)").arg(card, lotw); break;
    }
    QStringList states;
    db.eachRow(sql, {}, [&](const RowCursor& r) { states << r.text(0); });
    return states;
}

QStringList keptUsContactStates(Database& db, StateCount count)
{
    QStringList states;
    eachSummaryRow(db, Summary::States, [&](const RowCursor& r) {
        const bool card = r.integer(1) != 0, lotw = r.integer(2) != 0;
        const bool counts = count == StateCount::Worked || (count == StateCount::Card && card)
                            || (count == StateCount::Lotw && lotw) || (count == StateCount::Either && (card || lotw));
        // Repeated states are dropped here, whereas usContactStates returns one entry per matching
        // contact.
        if (counts && !states.contains(r.text(0)))
            states << r.text(0);
    });
    return states;
}

} // namespace dx
