#pragma once
// Texts a person may type that Qt would draw as markup (a bold run, a picture of the reader's own
// disk, a red heading), and the check that a screen shows them as typed: every visible label and
// tooltip holding one shows its characters, and no label grows by the picture.
#include "platform/record.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>

class QWidget;

namespace typedtext {

// The three typed texts; the picture's path names a real picture written once per run.
QString bold();
QString picture();
QString heading();
// All three in one text, for a field that is shown once.
QString all();
// The side of the square picture: a label that drew it would be at least this high.
constexpr int kPictureSide = 400;

// `record` with the text of every key named in `keys`, at any depth, replaced by all three
// typed texts (only where the record holds a text there).
qb::Json typedRecord(qb::Json record, const QStringList& keys);

// What a label shows of its text: the text itself in plain format, else what the rich text draws
// (a picture as U+FFFC).
QString shownText(const QString& text, bool plain);

struct Report {
    // "objectName: shows ..." for each label or tooltip that does not show what was typed, or
    // whose label is as high as the picture.
    QStringList faults;
    // The typed texts (bold, picture, heading) found in a visible label or tooltip under the root.
    QSet<QString> found;
};
// Reads every visible label and every tooltip under `root` (its own, its widgets', the cells of
// its item views).
Report read(const QWidget* root);

// `read(root)` told as one text: its faults, or what of the three typed texts it did not find;
// empty when every one shows as typed.
QString check(const QWidget* root);

}  // namespace typedtext

// Fails the test function with `typedtext::check`'s text unless everything under `root` shows as
// typed.
#define QB_VERIFY_SHOWN_AS_TYPED(root)                            \
    do {                                                          \
        const QString typedFault_ = typedtext::check(root);       \
        QVERIFY2(typedFault_.isEmpty(), qPrintable(typedFault_)); \
    } while (false)
