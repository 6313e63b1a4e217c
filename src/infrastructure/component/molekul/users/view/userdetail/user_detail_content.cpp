/*
 * Shows a person's facts as labelled rows under "Profile". The block does not depend on one data
 * source: it holds a function that returns the facts and a signal that says when to ask again. The
 * constructor taking a controller supplies both from the user loaded there, and then hands over to
 * the general one. Every change discards all rows and builds them anew from a fresh read, so
 * nothing should keep a pointer to a row.
 */
#include "infrastructure/component/molekul/users/view/userdetail/user_detail_content.h"

#include "infrastructure/component/extentions/string_extension.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/users/controllers/users_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QLocale>
#include <QVBoxLayout>

namespace {

QString contentText(const std::optional<QString>& v) {
    return v.value_or(QString());
}

// Anything but a string, such as null, a number or an object, becomes an empty text instead of
// making get() throw.
QString contentAnyText(const qb::Any& v) {
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

QLabel* caption(const QString& t) {
    auto* l = new KitLabel(t);
    regular5.copyWith(KitColor::darkText125).applyTo(l);
    return l;
}

}  // namespace

// `value` is used only when no `view` is given; otherwise the caller's widget takes its place and
// the text is ignored. `stretchView` decides who gets the spare width: the value, or an empty
// stretch after it.
WidgetDetailProfil::WidgetDetailProfil(const QString& label, const QString& value, QWidget* view, QWidget* parent,
                                       bool stretchView)
    : QWidget(parent) {
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 4, 0, 4);
    h->setSpacing(10);
    auto* l = new KitLabel(label);
    l->setObjectName(QStringLiteral("detailLabel"));
    TextStyle{14, QFont::DemiBold, KitColor::darkText}.applyTo(l);
    h->addWidget(l, 0, Qt::AlignTop);
    auto* colon = new KitLabel(QStringLiteral(":"));
    TextStyle{14, QFont::DemiBold, KitColor::darkText}.applyTo(colon);
    h->addWidget(colon, 0, Qt::AlignTop);
    if (!view) {
        auto* v = new KitLabel(value);
        v->setObjectName(QStringLiteral("detailValue"));
        TextStyle{14, QFont::DemiBold, KitColor::darkText}.applyTo(v);
        v->setMinimumWidth(0);
        // Ignored takes the text's length out of the width calculation, so a long value cannot
        // force the row wider.
        v->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        view = v;
    }
    if (stretchView) {
        h->addWidget(view, 1, Qt::AlignTop);
    } else {
        h->addWidget(view, 0, Qt::AlignTop);
        h->addStretch(1);
    }
}

// Empty and unreadable dates both give an empty text, unlike the activity times, which fall back
// to the raw input.
QString UserDetailContent::birthdayText(const QString& dateOfBirth) {
    if (dateOfBirth.isEmpty()) return QString();
    const auto t = qb::parseIsoDateTime(dateOfBirth.toStdString(), true);
    if (!t) return QString();
    // The date is taken in UTC, so the viewer's zone cannot move it by a day, and the month is
    // English whatever the system language: "March 05, 1990".
    return QLocale(QLocale::English).toString(t->toUTC().date(), QStringLiteral("MMMM dd, yyyy"));
}

// Each part brings its own prefix and separator, so an empty part leaves no stray label, comma or
// line break. With only a city and a province the result is one line, the two joined by ", ". Each
// piece is title-cased separately.
QString UserDetailContent::addressText(const QString& address, const QString& village, const QString& district,
                                       const QString& city, const QString& province) {
    using S = StringExtension;
    return S::toTitleCase(address.isEmpty() ? QString() : address + QStringLiteral(",\n")) +
           S::toTitleCase(village.isEmpty() ? QString() : QStringLiteral("Kelurahan. ") + village + QStringLiteral(",\n")) +
           S::toTitleCase(district.isEmpty() ? QString() : QStringLiteral("Kecamaatan. ") + district + QStringLiteral(",\n")) +
           S::toTitleCase(city.isEmpty() ? QString() : city + QStringLiteral(", ")) + S::toTitleCase(province);
}

// With no controller the signal is null and the reader returns empty facts, so the rows appear
// without values. The reader holds a guarded pointer, because it may be called after the
// controller has gone.
UserDetailContent::UserDetailContent(UsersController* controller, QWidget* parent)
    : UserDetailContent(controller ? controller->detailUser.signal() : nullptr,
                        [c = QPointer<UsersController>(controller)] {
                            if (!c) return Facts{};
                            const users::DetailUser& d = c->detailUser();
                            // An absent e-mail shows empty like every other row.
                            return Facts{.gender = contentText(d.gender),
                                         .birthday = birthdayText(contentText(d.dateOfBirth)),
                                         .phone = contentText(d.phone),
                                         .email = contentText(d.email),
                                         .address = addressText(contentText(d.address), contentAnyText(d.village), contentAnyText(d.district),
                                                                contentAnyText(d.city), contentAnyText(d.province))};
                        },
                        parent) {}

// `changed` may be null, in which case the facts are read once and stay as they are. `read` is
// kept and called at every rebuild, so whatever it captures must remain valid or be checked inside
// it.
UserDetailContent::UserDetailContent(const qb::RxSignal* changed, std::function<Facts()> read, QWidget* parent)
    : QWidget(parent), read_(std::move(read)) {
    setObjectName(QStringLiteral("UserDetailContent"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* heading = new KitLabel(QStringLiteral("Profile"));
    heading->setObjectName(QStringLiteral("profileHeading"));
    headingB2.copyWith(KitColor::darkText).applyTo(heading);
    column->addWidget(heading);
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(KitColor::argb(KitColor::lightGrey).name()));
    column->addWidget(line);
    auto* host = new QWidget;
    rows_ = new QVBoxLayout(host);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(6);
    column->addWidget(host);
    column->addStretch();
    if (changed) connect(changed, &qb::RxSignal::changed, this, [this] { rebuild(); });
    rebuild();
}

void UserDetailContent::rebuild() {
    // takeAt() returns null once the layout is empty, which ends the loop. No stretch has to be
    // spared here, as it sits in the outer column.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    if (!read_) return;
    const Facts f = read_();
    // Adding to the layout also gives the widget its parent, so the rows made below without one
    // are owned by the block.
    auto add = [&](const char* objectName, QWidget* w) {
        w->setObjectName(QLatin1String(objectName));
        rows_->addWidget(w);
    };
    add("basicInformation", caption(QStringLiteral("Basic Information")));
    // Every row has a layout of its own, so only the trailing spaces in these labels bring the
    // colons near one line. A changed label or font needs the spaces adjusted.
    add("genderRow", new WidgetDetailProfil(QStringLiteral("Gender  "), f.gender));
    add("birthdayRow", new WidgetDetailProfil(QStringLiteral("Birthday"), f.birthday));
    add("contactInformation", caption(QStringLiteral("Contact Information")));
    add("phoneRow", new WidgetDetailProfil(QStringLiteral("Phone    "), f.phone));
    add("emailRow", new WidgetDetailProfil(QStringLiteral("E-Mail     "), f.email));
    // The address needs its own label because it wraps and may hold line breaks; it is passed as
    // the row's view, and `stretchAddress` from the facts decides whether it fills the remaining
    // width.
    auto* address = new KitLabel(f.address);
    address->setObjectName(QStringLiteral("addressValue"));
    address->setWordWrap(true);
    TextStyle{14, QFont::DemiBold, KitColor::darkText}.applyTo(address);
    add("addressRow", new WidgetDetailProfil(QStringLiteral("Address "), QString(), address, nullptr, f.stretchAddress));
}
