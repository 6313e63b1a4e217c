// The alphabet-indexed list with 10,000 contacts: building it (tags, sort, header flags, the
// list laid out and drawn) and jumping to a letter, against a bare QListView of the same rows.
#include "datalayers/models/contact/contact_helper.h"
#include "infrastructure/component/extentions/azlistview/az_list_view.h"
#include "infrastructure/component/extentions/azlistview/suspension_util.h"
#include "infrastructure/component/extentions/azlistview/suspension_view.h"
#include "platform/rx.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPainter>
#include <QRandomGenerator>
#include <QStringListModel>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstdio>

namespace {
// Times an alphabet-indexed contact list and a plain list view built from the same generated
// names. main makes the raw rows once; the bare run joins them into strings, while the indexed run
// turns them into tagged, sorted and flagged contacts held in items. items outlives that run, so
// the list made afterwards for the jump timings shows the rows its last pass left there, and the
// build must come before the jumps.
constexpr int kRows = 10000;
constexpr int kRuns = 15;

// A contact row as the contact list draws it: a 40 high header above the first of each letter.
class Row : public QStyledItemDelegate {
public:
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& i) const override {
        // 100 is the 40 high header plus a 60 high row. paint splits the rectangle at the same 40,
        // so the numbers must change together.
        return QSize(300, i.data(SuspensionListModel::ShowHeaderRole).toBool() ? 100 : 60);
    }
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        const auto* c = i.data(SuspensionListModel::ItemRole).value<const contact::ContactHelper*>();
        QRect r = o.rect;
        if (c->showHeader) {
            // Pulls the bottom edge up until 40 pixels are left: in a 100 high row it moves by
            // -(100 - 40) = -60. The name then gets the lower 60, as in a row without a header.
            p->fillRect(r.adjusted(0, 0, 0, -(r.height() - 40)), QColor(0xFFF3F3F3));
            p->drawText(r.adjusted(16, 0, 0, -(r.height() - 40)), Qt::AlignVCenter, c->tag);
            r.setTop(r.top() + 40);
        }
        p->drawText(r.adjusted(16, 0, 0, 0), Qt::AlignVCenter, c->firstName + QLatin1Char(' ') + c->lastName);
    }
};

// Plain strings shared by both sides, so that turning them into contacts is counted in the indexed
// list's time.
struct Raw {
    QString id, firstName, lastName, email;
};

QList<Raw> makeRaw() {
    // The fixed seed gives the same names on each start, which keeps results comparable between
    // runs.
    QRandomGenerator rng(42);
    QList<Raw> out;
    out.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        const QChar first = QChar(u'a' + int(rng.bounded(26)));
        const QString name = first + QStringLiteral("name%1").arg(i);
        // One in fifty starts with a digit or a sign: the "#"-like groups.
        const QString firstName = i % 50 == 0 ? QStringLiteral("9lives%1").arg(i) : name;
        out.append({QString::number(i), firstName, QStringLiteral("Last%1").arg(i), name + QStringLiteral("@mail.id")});
    }
    return out;
}

template <class F>
double bestMs(F&& f) {
    double best = 1e18;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        // Keeps the fastest run, since other load on the machine can only add time. What f
        // destroys on its way out is timed too.
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// Shows the view, lays it out and draws one frame.
void settle(QWidget* w) {
    w->show();
    // grab renders the widget into a pixmap at once, so layout and drawing happen inside the
    // timing instead of at some later paint event.
    w->grab();
    QCoreApplication::processEvents();
}
}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin when constructed. A platform
    // set by the caller is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QList<Raw> raw = makeRaw();

    const double bare = bestMs([&] {
        QStringList names;
        names.reserve(kRows);
        for (const Raw& r : raw) names << r.firstName + QLatin1Char(' ') + r.lastName;
        QListView view;
        view.resize(1024, 700);
        view.setModel(new QStringListModel(names, &view));
        settle(&view);
    });

    qb::RxList<contact::ContactHelper> items;
    const double build = bestMs([&] {
        QList<contact::ContactHelper> l;
        l.reserve(kRows);
        for (const Raw& r : raw) {
            contact::ContactHelper c;
            c.id = r.id;
            c.firstName = r.firstName;
            c.lastName = r.lastName;
            c.email = r.email;
            c.tag = contact::ContactHelper::tagFor(true, r.firstName, r.email);
            l.append(std::move(c));
        }
        // The sort goes first: which row is the first of its letter, and so carries the header, is
        // known only once equal tags stand together.
        SuspensionUtil::sortListBySuspensionTag(l);
        SuspensionUtil::setShowSuspensionStatus(l);
        items.assign(l);
        AzListView list({.data = &items, .itemCount = int(items.size()), .itemBuilder = new Row});
        list.resize(1024, 700);
        settle(&list);
    });

    AzListView list({.data = &items, .itemCount = int(items.size()), .itemBuilder = new Row});
    list.resize(1024, 700);
    settle(&list);
    const QStringList letters = AzListView::defaultIndexBarData();
    int found = 0;
    const double jumps = bestMs([&] {
        // Reset on each run, so the printed count covers one pass over the letters and not the sum
        // of all 15.
        found = 0;
        for (const QString& letter : letters) {
            if (list.jumpToTag(letter) >= 0) ++found;
            list.body()->viewport()->repaint();
        }
    });
    // The worst single jump: to the last group, with its scan over every row before it.
    const double lastJump = bestMs([&] {
        // Going back to A first makes each run travel to Z again; otherwise the second run would
        // start where the first one ended. Both jumps are in the time, with one redraw at the end.
        list.jumpToTag(QStringLiteral("A"));
        list.jumpToTag(QStringLiteral("Z"));
        list.body()->viewport()->repaint();
    });

    std::printf("rows: %d\n", kRows);
    std::printf("bare QListView, built and drawn:        %8.2f ms\n", bare);
    std::printf("indexed list, tags+sort+flags+drawn:    %8.2f ms  (%.2fx)\n", build, build / bare);
    std::printf("jump to a letter and redraw, average:   %8.3f ms  (%d of %lld letters have rows)\n",
                jumps / letters.size(), found, qlonglong(letters.size()));
    std::printf("jump A then Z and redraw:               %8.3f ms\n", lastJump);
    return 0;
}
