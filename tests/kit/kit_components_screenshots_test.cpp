// Pictures of the kit's pickers, indexed list, tree, rating bar, toggles and grid for a look by
// eye: written into $QUORBIT_SCREENSHOT_DIR (skipped without it). scripts/screenshots runs it.
#include "datalayers/models/contact/contact_helper.h"
#include "infrastructure/component/atom/date/date_veltaro.h"
#include "infrastructure/component/atom/date/date_veltaro_costum.h"
#include "infrastructure/component/atom/date/date_veltaro_pick_one.h"
#include "infrastructure/component/atom/dialog/close_current_route.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/extentions/animated_toggle.h"
#include "infrastructure/component/extentions/azlistview/az_list_view.h"
#include "infrastructure/component/extentions/azlistview/index_bar.h"
#include "infrastructure/component/extentions/azlistview/suspension_util.h"
#include "infrastructure/component/extentions/azlistview/suspension_view.h"
#include "infrastructure/component/extentions/custom_switch.h"
#include "infrastructure/component/extentions/rating_bar.h"
#include "infrastructure/component/extentions/sliver_grid_delegate_with_fixed_cross_axis_count_and_fixed_height.h"
#include "infrastructure/component/extentions/treeview/tree_controller.h"
#include "infrastructure/component/extentions/treeview/tree_view.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "kit_test_support.h"
#include "platform/rx.h"
#include "test_registry.h"

#include <QApplication>
#include <QGridLayout>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QTest>

#include <cmath>

namespace {
// A contact row as the contact list will draw it: the letter header above the first of a group.
class ContactRow : public QStyledItemDelegate {
public:
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& i) const override {
        // 96 is the 40-pixel letter header plus the normal row of 56. paint() relies on the same
        // split, so the two heights have to change together.
        return QSize(300, i.data(SuspensionListModel::ShowHeaderRole).toBool() ? 96 : 56);
    }
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        // The model hands out a pointer and not a copy, so the contact must stay in place while
        // its row is drawn.
        const auto* c = i.data(SuspensionListModel::ItemRole).value<const contact::ContactHelper*>();
        QRect r = o.rect;
        // The view's painter is used for other rows as well; without save and restore this font
        // and pen would carry over to them.
        p->save();
        if (c->showHeader) {
            const QRect header(r.left(), r.top(), r.width(), 40);
            p->fillRect(header, QColor(0xFFF3F3F3));
            p->setFont(headingB4.font());
            p->setPen(QColor::fromRgba(KitColor::darkText));
            p->drawText(header.adjusted(16, 0, 0, 0), Qt::AlignVCenter, c->tag);
            // Moves the top below the header, so the name is centred in the lower 56 pixels and
            // not in all 96.
            r.setTop(r.top() + 40);
        }
        p->setFont(regular4.font());
        p->setPen(QColor::fromRgba(KitColor::themeText));
        p->drawText(r.adjusted(16, 0, 0, 0), Qt::AlignVCenter, c->firstName + QLatin1Char(' ') + c->lastName);
        p->setPen(QColor::fromRgba(KitColor::lightGrey));
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->restore();
    }
};

QIcon star(QRgb color) {
    // 70 pixels at a ratio of 2 make a picture of 35 by 35 units, and the path below is drawn in
    // those units. The ratio has to be set before the painter starts.
    QPixmap pm(70, 70);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Ten corners, 36 degrees apart, starting straight up: even ones lie 16 from the centre, odd
    // ones 7. Corner 0 is at (17.5, 2.5). The centre sits at 18.5 and not 17.5 because the star
    // reaches 16 upwards but only about 13 downwards.
    for (int k = 0; k < 10; ++k) {
        const qreal a = -M_PI / 2 + k * M_PI / 5;
        const qreal rad = k % 2 ? 7 : 16;
        const QPointF pt(17.5 + rad * std::cos(a), 18.5 + rad * std::sin(a));
        // The first corner sets the starting point; a line there would come from the origin.
        k ? path.lineTo(pt) : path.moveTo(pt);
    }
    path.closeSubpath();
    p.fillPath(path, QColor::fromRgba(color));
    return QIcon(pm);
}

QWidget* caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    headingB5.applyTo(l);
    return l;
}
}  // namespace

// Each test builds its widgets, puts them on a page of one shared window and saves what the window
// shows. The pickers, the list and the tree are given the addresses of members below, so these
// values must live as long as the pages. cleanupTestCase removes the window before the members go.
class KitComponentsScreenshotsTest : public QObject {
    Q_OBJECT
    qb::MainWindow* window_ = nullptr;
    QDir dir_;

public:
    // The host fields DateVeltaro binds to by name.
    qb::Rx<int> isCalender{1};
    // A fixed leap day, so the pickers bound to it open on the same month in any run.
    qb::Rx<QString> dateFormat{QStringLiteral("2024-02-29")};

private:
    // Starts at today in the same yyyy-MM-dd form, so pictures of it change from day to day.
    qb::Rx<QString> pickOne{QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))};
    DatePickerController costumController_;
    // Used twice in datePickers, together with pickOne: by the third picker on the page and by the
    // one in the dialog.
    DatePickerController pickOneController_;
    qb::RxList<contact::ContactHelper> contacts_;
    TreeController tree_;

    void shot(const QString& name) {
        QTest::qWait(350);  // let layouts and animations settle before the grab
        // A failed QVERIFY leaves this helper but not the test that called it: the test counts as
        // failed and still goes on to its next picture.
        QVERIFY(window_->grab().save(dir_.filePath(name + QStringLiteral(".png"))));
    }

    // A white page in the window with `content` at its top-left.
    void showPage(QWidget* content) {
        qb::Navigator::instance().reset();
        // Carries out pending deleteLater calls now, so remains of the previous page are gone
        // before the next one is built.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The route captures one finished widget instead of making a new one, so it is good for a
        // single build. Adding content to the layout makes the page its owner, and it is deleted
        // along with the page.
        qb::Navigator::instance().setRoutes({{QStringLiteral("/home"), [content] {
                                                 auto* page = new QWidget;
                                                 page->setObjectName(QStringLiteral("componentsPage"));
                                                 // A child widget does not paint its palette's window
                                                 // colour by itself; without this the white set below
                                                 // would not show.
                                                 page->setAutoFillBackground(true);
                                                 QPalette pal = page->palette();
                                                 pal.setColor(QPalette::Window, Qt::white);
                                                 page->setPalette(pal);
                                                 auto* v = new QVBoxLayout(page);
                                                 v->setContentsMargins(24, 24, 24, 24);
                                                 v->addWidget(content);
                                                 return page;
                                             }, {}}});
        // The route is known and the window's areas are attached before navigation starts, so
        // /home has a builder and a place to appear in.
        qb::Navigator::instance().attach(window_->pages(), window_->overlay());
        qb::Navigator::instance().offAllNamed(QStringLiteral("/home"));
    }

private slots:
    void initTestCase() {
        const QString out = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        // Leaves window_ null, which init() takes as the sign to skip each test instead of failing
        // it.
        if (out.isEmpty()) return;
        // Creates missing parent folders too, and an existing folder is fine.
        QDir().mkpath(out);
        dir_ = QDir(out);
        AppTheme::install(*qApp);
        window_ = new qb::MainWindow;
        window_->resize(1280, 800);
        window_->show();
        // Waits until the window is really on screen. A failure here stops the tests from running
        // at all.
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        kittest::resetNavigation(window_);
    }
    void cleanupTestCase() {
        // The navigator was attached to areas of this window, so it is reset while they still
        // exist. In a skipped run window_ is null and the delete does nothing.
        qb::Navigator::instance().reset();
        delete window_;
    }
    void init() {
        if (!window_) QSKIP("QUORBIT_SCREENSHOT_DIR not set");
    }

    void datePickers() {
        auto* content = new QWidget;
        auto* grid = new QGridLayout(content);
        grid->setHorizontalSpacing(40);
        grid->addWidget(caption(QStringLiteral("DateVeltaro, year view (isCalender 1)"), content), 0, 0);
        grid->addWidget(DateVeltaro::of(*this), 1, 0, Qt::AlignTop | Qt::AlignLeft);
        grid->addWidget(caption(QStringLiteral("DateVeltaroCostum, view 0"), content), 0, 1);
        // Bound to the same dateFormat as the picker to its left, so the two can be compared on
        // one date.
        grid->addWidget(new DateVeltaroCostum({.pickerController = &costumController_, .view = 0, .date = &dateFormat}), 1, 1,
                        Qt::AlignTop | Qt::AlignLeft);
        grid->addWidget(caption(QStringLiteral("This month: no day after today"), content), 0, 2);
        grid->addWidget(new DateVeltaroCostum({.pickerController = &pickOneController_, .view = 0, .date = &pickOne}), 1, 2,
                        Qt::AlignTop | Qt::AlignLeft);
        // The empty third row and fourth column take up the spare room, which keeps the pickers at
        // their own size in the top-left corner.
        grid->setRowStretch(2, 1);
        grid->setColumnStretch(3, 1);
        showPage(content);
        shot(QStringLiteral("09_date_pickers"));
        auto* dialogPicker = new DateVeltaroPickOne({.pickerController = &pickOneController_, .date = &pickOne});
        DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, {.titleHeading = QStringLiteral("Payment Date"),
                                                                      .column = dialogPicker, .hide = false});
        shot(QStringLiteral("10_date_pick_one_dialog"));
        // Closes the dialog once its picture is taken, so it does not stay open after the test.
        closeCurrentRoute();
    }

    void indexedList() {
        QList<contact::ContactHelper> list;
        // 21 names in mixed case, one starting with a digit, show how letters are grouped. No name
        // starts with O, Q, U, V, X or Z, so those letters have no names behind them.
        const QStringList first{"anna", "Budi", "citra", "Dewi", "eko", "Fajar", "gita", "Hadi", "Indra", "joko",
                                "Kartika", "lina", "Made", "Nur", "Putri", "rudi", "Sari", "Tono", "Wati", "Yusuf", "9lives"};
        for (int i = 0; i < 200; ++i) {
            contact::ContactHelper c;
            // The names repeat every 21 contacts, so a group holds nine or ten entries; the number
            // in the last name tells them apart.
            c.firstName = first.at(i % first.size());
            c.lastName = QStringLiteral("Santoso %1").arg(i);
            c.email = c.firstName.toLower() + QStringLiteral("@mail.id");
            // The tag is worked out from the name and the address, so both must be filled in
            // first.
            c.tag = contact::ContactHelper::tagFor(true, c.firstName, c.email);
            list.append(c);
        }
        // Sorting comes first: the header mark belongs to the first contact of a group, and in an
        // unsorted list equal letters would not stand together.
        SuspensionUtil::sortListBySuspensionTag(list);
        SuspensionUtil::setShowSuspensionStatus(list);
        // Must happen before the view is built, because the item count passed to it is read from
        // contacts_ at that moment.
        contacts_.assign(list);
        auto* az = new AzListView({.data = &contacts_, .itemCount = int(contacts_.size()), .itemBuilder = new ContactRow});
        showPage(az);
        shot(QStringLiteral("11_azlist"));
        BaseIndexBar* bar = az->indexBar()->bar();
        // With entries 16 pixels high, y = 16 * 12 + 4 = 196 lies a little inside the entry with
        // index 12, counting A as 0. The button is held down while the picture is taken so that
        // the letter bubble is visible.
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 16 * 12 + 4));  // "M"
        shot(QStringLiteral("12_azlist_letter_bubble"));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 16 * 12 + 4));
    }

    void treeView() {
        auto leaf = [](const char* t) { return TreeNode{.content = QString::fromLatin1(t)}; };
        // Mixes the cases worth seeing: a branch inside a branch, branches that stay closed, and
        // entries without children at both levels.
        QList<TreeNode> nodes{
            TreeNode{.content = QStringLiteral("Adi Nugroho"),
                     .children = QList<TreeNode>{TreeNode{.content = QStringLiteral("Bella Sari"),
                                                          .children = QList<TreeNode>{leaf("citra@mail.id"), leaf("Dimas Putra")}},
                                                 leaf("Eka Wijaya"),
                                                 TreeNode{.content = QStringLiteral("Fani Lestari"),
                                                          .children = QList<TreeNode>{leaf("Gilang Ramadhan")}}}},
            TreeNode{.content = QStringLiteral("Hana Pertiwi"), .children = QList<TreeNode>{leaf("Irfan Hakim")}},
            leaf("Joko Susilo")};
        // The calls below flip a node's state, so they open it only when it starts out closed.
        tree_.collapseAll();
        tree_.toggleNodeExpanded(TreeNodeKey{0});  // Adi
        // Bella lies inside Adi, so her two children are visible only with both nodes open. This
        // is set before the view is built, so the picture needs no clicks.
        tree_.toggleNodeExpanded(TreeNodeKey{1});  // Bella
        showPage(new TreeView(nodes, &tree_));
        shot(QStringLiteral("13_tree_view"));
    }

    void ratingTogglesAndGrid() {
        auto* content = new QWidget;
        auto* v = new QVBoxLayout(content);
        v->setSpacing(12);
        v->addWidget(caption(QStringLiteral("RatingBar: 0, 2, 3, 2.5 (read-only)"), content));
        auto* stars = new QHBoxLayout;
        stars->setSpacing(30);
        // The bar with 2.5 is the read-only one. Comparing with == is exact here, since 2.5 has an
        // exact binary form and comes from this same list.
        for (qreal r : {0.0, 2.0, 3.0, 2.5})
            stars->addWidget(new RatingBar({.initialRating = r, .ignoreGestures = r == 2.5,
                                            .itemBuilder = [](int) { return star(0xFFFFB300); }}));
        stars->addStretch();
        v->addLayout(stars);
        v->addWidget(caption(QStringLiteral("AnimatedToggle: proposal (90, 30), rack views in a 60 box, product page"), content));
        auto* toggles = new QHBoxLayout;
        toggles->addWidget(new AnimatedToggle({.values = {QStringLiteral("Direct"), QStringLiteral("Indirect")}, .width = 90,
                                               .height = 30, .positive = true}),
                           0, Qt::AlignTop);
        auto* box = new AnimatedToggle({.values = {QStringLiteral("Content"), QStringLiteral("Health")}, .width = 90, .positive = false});
        // This toggle is given no height of its own, so the fixed 60 shows how it sits in a taller
        // box; the next one does the same at 50.
        box->setFixedHeight(60);
        toggles->addWidget(box, 0, Qt::AlignTop);
        auto* modes = new AnimatedToggle({.values = {QStringLiteral("User Mode"), QStringLiteral("Admin Mode")}, .positive = true});
        modes->setFixedHeight(50);
        toggles->addWidget(modes, 0, Qt::AlignTop);
        toggles->addStretch();
        v->addLayout(toggles);
        v->addWidget(caption(QStringLiteral("CustomSwitch: on, off"), content));
        auto* switches = new QHBoxLayout;
        switches->setSpacing(20);
        switches->addWidget(new CustomSwitch({.value = true}));
        switches->addWidget(new CustomSwitch({.value = false}));
        switches->addStretch();
        v->addLayout(switches);
        v->addWidget(caption(QStringLiteral("Fixed-height grid: 650 wide, 6 columns, spacing 10, height 180"), content));
        auto* gridArea = new QWidget(content);
        // Exactly two rows: 180 + 10 + 180 = 370 high, so the last row has no gap below it.
        gridArea->setFixedSize(650, 2 * 190 - 10);
        const SliverGridDelegateWithFixedCrossAxisCountAndFixedHeight rule{.height = 180};
        // Five gaps of 10 leave 600 of the 650, which makes six columns of 100. The 12 tiles fill
        // two rows, and the seventh starts the second row at y = 190.
        const SliverGridRegularTileLayout layout = rule.getLayout(650);
        for (int i = 0; i < 12; ++i) {
            // The tile prints the size the rule worked out, "100 x 180", so a wrong layout can be
            // read off the picture.
            auto* tile = new QLabel(QStringLiteral("Item %1\n%2 x %3").arg(i + 1).arg(layout.childCrossAxisExtent).arg(layout.childMainAxisExtent), gridArea);
            tile->setAlignment(Qt::AlignCenter);
            tile->setStyleSheet(QStringLiteral("background:#FFE3E4; border:1px solid #E11F26; border-radius:6px;"));
            // The tiles are placed by hand and not by a Qt layout, so the positions in the picture
            // come from the rule alone, rounded to whole pixels.
            tile->setGeometry(layout.itemRect(i, 650).toRect());
        }
        v->addWidget(gridArea);
        // Takes the height left over, so the groups above stay close together at the top.
        v->addStretch();
        showPage(content);
        shot(QStringLiteral("14_rating_toggles_grid"));
    }
};

#include "kit_components_screenshots_test.moc"
QB_TEST(KitComponentsScreenshotsTest)
