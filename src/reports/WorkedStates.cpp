#include "reports/WorkedStates.h"

#include "store/DbEngine.h"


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
    return code.size() == 2 && stateCodes().contains(code, Qt::CaseSensitive);
}

WorkedStates tallyWorkedStates(const QStringList& states)
{
    WorkedStates result;
    for (const QString& state : states) {
        if (!isStateCode(state))
            continue;
        const bool alreadyCounted = result.counted.contains(state);
        if (!alreadyCounted) {
            result.counted << state;
            ++result.worked;
        }
    }
    return result;
}

QStringList usContactStates(Database& db)
{
    QStringList states;
    db.eachRow(QStringLiteral("SELECT State FROM dx_contact WHERE us = 'Y'"), {},
               [&](const RowCursor& r) { states << r.text(0); });
    return states;
}

} // namespace dx
