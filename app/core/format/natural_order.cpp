/*
 * Orders texts so that digit runs compare by value, "file9" before "file10", and everything else
 * by UTF-16 code unit, which makes letters case-sensitive.
 */
#include "app/core/format/natural_order.h"

namespace app::core {

int compareNatural(QStringView a, QStringView b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            QStringView x = a.mid(i, ei - i), y = b.mid(j, ej - j);
            const qsizetype xRun = x.size(), yRun = y.size();
            // At least one digit is kept, so "000" is still compared as "0".
            while (x.size() > 1 && x.front() == u'0')
                x = x.mid(1);
            while (y.size() > 1 && y.front() == u'0')
                y = y.mid(1);
            // Without leading zeros a longer run is the larger value.
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
            // At equal length the digits' text order is their numeric order; no number is built,
            // so long runs cannot overflow.
            if (const int c = x.compare(y); c != 0)
                return c < 0 ? -1 : 1;
            // The same value: the run with fewer leading zeros first.
            if (xRun != yRun)
                return xRun < yRun ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return a[i].unicode() < b[j].unicode() ? -1 : 1;
        ++i;
        ++j;
    }
    if (i == a.size() && j == b.size())
        return 0;
    // One text is a prefix of the other; the shorter comes first.
    return i == a.size() ? -1 : 1;
}

} // namespace app::core
