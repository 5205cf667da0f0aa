// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_RELATIVEDATEFORMATTER_P_H
#define VEMO_UTILITY_I18N_RELATIVEDATEFORMATTER_P_H

#include "relativedate_p.h"

#include <vemo/utility/i18n/relativedateformatter.h>

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

namespace vemo {
namespace utility {
namespace i18n {

class DateOffsetRange;
class RelativeDatePattern;

// The rows of a RelativeDateFormatter and the master copies of its settings. Row i pairs a range,
// which decides whether a date-time belongs to the row, with the pattern that gives its text; the
// first row whose range accepts a date-time formats it. The table is fixed by the type for the
// core's life: each row is one line of a table in the implementation. The patterns keep copies of
// the locale and the clock format, which the core and the public object keep equal to the master
// values; the ranges need none, as they judge a distance measured once per date-time.
// The core and its rows are QObjects for their meta-objects and ownership only: they make no
// connections and receive no events, so they belong to no thread of their own and work in the
// calls of the public object, on whichever thread that object lives.
class RelativeDateFormatterPrivate : public QObject
{
    Q_OBJECT

public:
    RelativeDateFormatterPrivate(RelativeDateFormatter *owner, RelativeDateFormat::Type type);
    ~RelativeDateFormatterPrivate() override;

    // The text for a date-time, read in the anchor's terms (see inTermsOf()); in the detailed
    // table, less than a whole minute from the anchor is the locale's word for now.
    QString format(const QDateTime &dateTime) const;
    // The date-time in the anchor's terms: the same instant in the anchor's time spec (and its
    // offset or zone) where it is given in other terms, so that an instant reads the same however
    // it is given; the date-time itself, its fields as they are, where it is given in the
    // anchor's terms. An instant that the anchor's terms cannot hold (past the end of Qt's range)
    // keeps its fields.
    static QDateTime inTermsOf(const QDateTime &anchorTime, const QDateTime &dateTime);
    // Moves the anchor; false, touching nothing, when it is unchanged.
    bool setAnchorTime(const QDateTime &anchorTime);

    RelativeDateFormatter *owner;
    RelativeDateFormat::Type type;
    QDateTime anchorTime;
    QLocale locale;
    ClockFormat::Type clockFormat;
    int count;
    // The anchor's fields, which every measure reads.
    MeasureFields anchorFields;
    // Both arrays have `count` entries; the rows are QObject children of the core.
    std::unique_ptr<DateOffsetRange *[]> ranges;
    std::unique_ptr<RelativeDatePattern *[]> patterns;

private:
    // The locale's word for now, from the locale's data.
    QString nowPhrase() const;
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
