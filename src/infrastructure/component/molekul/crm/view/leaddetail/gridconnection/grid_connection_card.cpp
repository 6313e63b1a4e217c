/*
 * Draws one connection as a card whose body is built only when it is first opened. Both
 * constructors end in build, which makes the header and ties its click to setExpanded; that calls
 * buildBody once and afterwards only shows or hides the result. buildBody asks the host for the
 * permissions and lays out four sections, the picture one coming from pictureSection. Whether
 * reportOwn_ holds a value separates the two kinds of card: with a value no permission is asked
 * for and no control acts. Clicks leave the card through the host's gridWork or through
 * GridConnectionDialogs.
 */
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_card.h"

#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_dialogs.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/main_content.h"
#include "presentation/crm/controllers/grid_connection_host.h"
#include "presentation/crm/controllers/grid_work.h"
#include "presentation/crm/controllers/crm_grid_rules.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Tint of add icons that are shown but can't be pressed: the finance one, and the picture one when
// adding is not allowed.
constexpr QRgb kInertGrey = 0xFFECECEC;

// The label is returned without a parent; it belongs to the widget whose layout the caller adds it
// to.
QLabel* picture(const QString& asset, qreal width, const char* name) {
    auto* l = new KitLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(Assets::svg(asset, width, std::nullopt, 2.0));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The icon is 20 by 20 inside a 32 by 32 button, which leaves 6 pixels of clickable room on each
// side.
QToolButton* iconButton(const QString& asset, QRgb tint, const char* name) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setIcon(QIcon(Assets::svg(asset, 20, KitColor::argb(tint), 2.0)));
    b->setIconSize(QSize(20, 20));
    b->setFixedSize(32, 32);
    return b;
}

// The header: a click anywhere on it opens or closes the card.
class CardHeader : public QWidget {
public:
    // May stay empty; the release handler tests it before calling.
    std::function<void()> onClick;
    using QWidget::QWidget;

protected:
    // Acts on release, not on press, and only while the pointer is still inside the header. A
    // press that is dragged off the card and let go elsewhere therefore toggles nothing.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick) onClick();
    }
};

}  // namespace

// Leaves reportOwn_ without a value, which is what makes buildBody ask the host for permissions.
// expanded_ is stored before build runs, so a card made open gets its body there.
GridConnectionCard::GridConnectionCard(GridConnectionHost* controller, crm::connection_list::Datum row, bool expanded,
                                       QWidget* parent)
    : QWidget(parent), controller_(controller), row_(std::move(row)), expanded_(expanded) {
    build();
}

// Gives reportOwn_ a value, true or false, and leaves the host null. Having a value at all turns
// the permissions off; the value itself only decides whether the picture's add icon is hidden.
GridConnectionCard::GridConnectionCard(crm::connection_list::Datum row, bool createdBySignedInUser, QWidget* parent)
    : QWidget(parent), row_(std::move(row)), reportOwn_(createdBySignedInUser) {
    build();
}

// Runs once, from the constructor, after row_ and the mode are set. It fills column_, to which
// setExpanded later appends the body, so the header stays on top.
void GridConnectionCard::build() {
    setObjectName(QStringLiteral("gridConnectionCard"));
    // A row without an id gets an empty string here and in the signal.
    setProperty("connectionId", connectionId());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget;
    column_ = new QVBoxLayout(inner);
    column_->setContentsMargins(16, 8, 16, 12);
    column_->setSpacing(8);

    auto* header = new CardHeader;
    header->setObjectName(QStringLiteral("gridConnectionHeader"));
    header->setCursor(Qt::PointingHandCursor);
    auto* h = new QHBoxLayout(header);
    h->setContentsMargins(0, 6, 0, 6);
    h->setSpacing(10);
    h->addWidget(picture(QStringLiteral("assets/icons/ic_gridconnection.svg"), 28, "gridConnectionIcon"));
    auto* name = new KitLabel(row_.connectionName.value_or(QString()));
    name->setObjectName(QStringLiteral("gridConnectionName"));
    headingSemi3.copyWith(KitColor::darkText).applyTo(name);
    // The stretch of 1 gives the name the free width and so pushes the chevron to the right edge.
    h->addWidget(name, 1);
    auto* chevron = new KitLabel;
    chevron->setObjectName(QStringLiteral("gridConnectionChevron"));
    h->addWidget(chevron);
    // Reads expanded_ at click time, so each click flips whatever state the card is in then, also
    // after setExpanded was called from outside.
    header->onClick = [this] { setExpanded(!expanded_); };
    column_->addWidget(header);
    outer->addWidget(new CardVeltaro({.child = inner, .radius = 10, .blurRadius = 4}));

    // Shared by the first drawing and by later changes. It captures the label and not the card,
    // and the style is applied again after each change of text.
    const auto arrow = [chevron](bool open) {
        chevron->setText(open ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"));
        headingB3.copyWith(KitColor::darkText).applyTo(chevron);
    };
    arrow(expanded_);
    // The arrow follows the signal instead of the click, so a call to setExpanded from other code
    // turns it too. With the chevron as context the connection ends when the label is destroyed.
    connect(this, &GridConnectionCard::expandedChanged, chevron, [arrow](const QString&, bool open) { arrow(open); });
    // expanded_ is already true at this point, so setExpanded finds no change and emits nothing;
    // the call is made only to build and show the body.
    if (expanded_) setExpanded(true);
}

// Safe to repeat with the same value. On a closed card, true builds the body, shows it and emits;
// true again emits nothing; false hides the body and emits; the next true shows the same body
// without building it anew.
void GridConnectionCard::setExpanded(bool expanded) {
    const bool changed = expanded != expanded_;
    expanded_ = expanded;
    // A card that is never opened never pays for its sections or for loading its picture.
    if (expanded && !body_) {
        body_ = buildBody();
        column_->addWidget(body_);
    }
    if (body_) body_->setVisible(expanded);
    // Emitted last, so a listener that asks isExpanded gets the new state and finds the body
    // already shown or hidden.
    if (changed) emit expandedChanged(connectionId(), expanded);
}

// Takes its permissions and texts once, at build time. Since the body is kept, a later change of
// role or stage does not alter this card; that takes a new card.
QWidget* GridConnectionCard::buildBody() {
    GridConnectionHost* c = controller_;
    const bool hasPicture = row_.gridConnection.has_value();
    // The report's card acts on nothing.
    const crmgrid::CardPermissions may =
        reportOwn_ || !c ? crmgrid::CardPermissions{}
                         : c->connectionPermissions(row_.createdBy.value_or(QString()), hasPicture);
    const crmgrid::CardTexts t = crmgrid::cardTexts(row_);
    const QString id = connectionId();
    // The click handlers capture this reference and the id by value, not the card, and test the
    // reference again at click time before they use the host.
    GridHostRef guard = c;

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("gridConnectionBody"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 4, 0, 0);
    v->setSpacing(16);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(16);

    // Stays null without the permission, and the section is then made with no edit control at all,
    // unlike the add icons below, which turn grey.
    QWidget* pencil = nullptr;
    if (may.editSpecification) {
        auto* b = iconButton(QStringLiteral("assets/icons/ic_pencil.svg"), KitColor::darkText, "technicalSpecificationEdit");
        connect(b, &QToolButton::clicked, b, [guard, id] {
            if (guard) guard->gridWork().openTechnicalSpesification(id);
        });
        pencil = b;
    }
    auto* technical = new MainContent(QStringLiteral("Technical Specification"),
                                      MainContent::itemColumn({{QStringLiteral("PLN Tariff Group"), t.tariffGroup},
                                                               {QStringLiteral("Amount"), t.technicalAmount},
                                                               {QStringLiteral("Voltage and Phase"), t.voltagePhase}}),
                                      pencil);
    technical->setObjectName(QStringLiteral("sectionTechnicalSpecification"));

    // Same rule as the pencil: null when the yearly page may not be opened.
    QWidget* more = nullptr;
    if (may.openYearlyEnjoy) {
        more = new TextButtonVeltaro({.text = QStringLiteral("More"),
                                      .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                      .onPressed = [guard, id] {
                                          if (guard) guard->gridWork().openYearEnjoyInfo(id);
                                      }});
        more->setObjectName(QStringLiteral("yearlyEnjoyMore"));
    }
    auto* yearly = new MainContent(QStringLiteral("Yearly Enjoy Info"),
                                   MainContent::itemColumn({{QStringLiteral("Data Source"), t.dataSource},
                                                            {QStringLiteral("Amount"), t.yearlyAmount},
                                                            {QStringLiteral("UR"), t.ur}}),
                                   more);
    yearly->setObjectName(QStringLiteral("sectionYearlyEnjoyInfo"));

    auto* financeAdd = iconButton(QStringLiteral("assets/icons/ic_add.svg"), kInertGrey, "financeInfoAdd");
    // Disabled on every card, and no handler is connected to it.
    financeAdd->setEnabled(false);
    auto* finance = new MainContent(QStringLiteral("Finance Info"),
                                    MainContent::itemColumn({{QStringLiteral("Amount"), t.financeAmount},
                                                             {QStringLiteral("Average Rate"), t.averageRate}}),
                                    financeAdd);
    finance->setObjectName(QStringLiteral("sectionFinanceInfo"));

    // Two columns by two rows, with technical and yearly above finance and picture. Top alignment
    // keeps a short section level with a taller neighbour instead of centred beside it.
    grid->addWidget(technical, 0, 0, Qt::AlignTop);
    grid->addWidget(yearly, 0, 1, Qt::AlignTop);
    grid->addWidget(finance, 1, 0, Qt::AlignTop);
    grid->addWidget(pictureSection(may.addPicture, may.changePicture), 1, 1, Qt::AlignTop);
    // Equal stretch shares the spare width evenly between the two columns.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    v->addLayout(grid);

    if (may.deleteConnection) {
        // Copied for the handler, which needs the name for the question and doesn't reach back
        // into row_.
        const QString name = row_.connectionName.value_or(QString());
        auto* remove = new TextButtonVeltaro({.text = QStringLiteral("Delete Connection"),
                                              .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                              .onPressed = [guard, id, name] {
                                                  if (guard) GridConnectionDialogs::showDelete(guard, id, name);
                                              },
                                              .icon = QStringLiteral("assets/icons/ic_delete.svg"),
                                              .iconWidth = 18,
                                              .iconColor = KitColor::brandRed});
        remove->setObjectName(QStringLiteral("deleteConnection"));
        v->addWidget(remove, 0, Qt::AlignRight);
    }
    return body;
}

// Called from buildBody with the two picture permissions. canAdd governs the add icon in the
// section's heading; canChange matters only when there is a picture, because the change button is
// made in that branch alone.
QWidget* GridConnectionCard::pictureSection(bool canAdd, bool canChange) {
    GridHostRef guard = controller_;
    const QString id = connectionId();
    auto* add = iconButton(QStringLiteral("assets/icons/ic_add.svg"), canAdd ? KitColor::darkText : kInertGrey,
                           "connectionPictureAdd");
    add->setEnabled(canAdd);
    // On the report's card the icon goes only when there is no picture and reportOwn_ is true.
    // With reportOwn_ false, or with a picture present, it stays visible in grey. On the host's
    // own card reportOwn_ is empty and the test stops there.
    if (reportOwn_ && !row_.gridConnection && *reportOwn_) add->hide();
    if (canAdd)
        connect(add, &QToolButton::clicked, add, [guard, id] {
            if (guard) GridConnectionDialogs::showUpload(guard, id, QString());
        });

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("connectionPictureBlock"));
    auto* h = new QHBoxLayout(body);
    h->setContentsMargins(0, 8, 0, 8);
    h->setSpacing(16);
    // One of two bodies: an icon above a line of text, or the picture with its description beside
    // it.
    if (!row_.gridConnection) {
        auto* empty = new QWidget;
        auto* ev = new QVBoxLayout(empty);
        ev->setContentsMargins(0, 0, 0, 0);
        // The report's card draws the empty icon at 80 instead of 120.
        ev->addWidget(picture(QStringLiteral("assets/icons/ic_imagempty.svg"), reportOwn_ ? 80 : 120,
                              "connectionPictureEmptyIcon"));
        auto* text = new KitLabel(QStringLiteral("There are no uploaded pictures at the moment"));
        text->setObjectName(QStringLiteral("connectionPictureEmpty"));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        regular5.copyWith(KitColor::grey).applyTo(text);
        ev->addWidget(text);
        h->addWidget(empty, 1);
    } else {
        // The 200 high picture and the two margins of 8 need 216, so the fixed 250 holds them with
        // 34 to spare.
        body->setFixedHeight(250);
        const auto& shot = *row_.gridConnection;
        auto* image = new NetworkPicture;
        image->setObjectName(QStringLiteral("connectionPicture"));
        image->setFixedSize(200, 200);
        if (reportOwn_) image->setCacheGroup(QStringLiteral("GridPicture"));
        image->setFallbackSvg(QStringLiteral("assets/icons/ic_no_imagesurvey.svg"));
        // Captures nothing, so it does not depend on the card when a load ends late.
        image->setLoadStateBuilder([](ImageLoadState s, QWidget* parent) -> QWidget* {
            // Null for every state but Failed: this builder supplies a view for failure alone.
            if (s != ImageLoadState::Failed) return nullptr;
            auto* failed = new QWidget(parent);
            failed->setObjectName(QStringLiteral("connectionPictureFailed"));
            auto* fv = new QVBoxLayout(failed);
            // This stretch and the one after the text hold the icon and its line in the vertical
            // middle.
            fv->addStretch();
            fv->addWidget(picture(QStringLiteral("assets/icons/ic_no_imagesurvey.svg"), 80, "connectionPictureFailedIcon"));
            auto* l = new KitLabel(QStringLiteral("Failed to load image"));
            l->setAlignment(Qt::AlignCenter);
            regular5.copyWith(KitColor::grey).applyTo(l);
            fv->addWidget(l);
            fv->addStretch();
            return failed;
        });
        // Set last, once the size, fallback and failure view are in place. A picture without an
        // address passes an empty string.
        image->setUrl(shot.image.value_or(QString()));
        h->addWidget(image, 0, Qt::AlignTop);

        auto* side = new QWidget;
        auto* sv = new QVBoxLayout(side);
        sv->setContentsMargins(0, 0, 0, 0);
        sv->setSpacing(6);
        auto* heading = new KitLabel(QStringLiteral("Description"));
        headingSemi5.copyWith(KitColor::darkText).applyTo(heading);
        sv->addWidget(heading);
        // A missing description and an empty one are treated alike; both show the stock sentence.
        const QString descText = shot.desc && !shot.desc->isEmpty() ? *shot.desc
                                                                    : QStringLiteral("No description available for this picture");
        auto* desc = new KitLabel(descText);
        desc->setObjectName(QStringLiteral("connectionPictureDesc"));
        desc->setWordWrap(true);
        // The style goes on before the height limit because that limit is measured from the
        // label's font: a line spacing of 20 pixels gives 80.
        regular5.copyWith(KitColor::darkText).applyTo(desc);
        // At most four lines.
        desc->setMaximumHeight(desc->fontMetrics().lineSpacing() * 4);
        desc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        sv->addWidget(desc);
        if (canChange) {
            // A picture without an id yields an empty string, which showUpload takes as a request
            // for a new picture.
            const QString oldPicture = shot.id.value_or(QString());
            auto* change = new TextButtonVeltaro({.text = QStringLiteral("Change picture"),
                                                  .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                                  .onPressed = [guard, id, oldPicture] {
                                                      if (guard) GridConnectionDialogs::showUpload(guard, id, oldPicture);
                                                  },
                                                  .icon = QStringLiteral("assets/icons/ic_pencil.svg"),
                                                  .iconWidth = 16,
                                                  .iconColor = KitColor::brandRed});
            change->setObjectName(QStringLiteral("changePicture"));
            change->setMinimumWidth(change->sizeHint().width());  // its label whole, never "Ch..."
            sv->addWidget(change, 0, Qt::AlignLeft);
        }
        sv->addStretch();
        h->addWidget(side, 1);
    }
    auto* section = new MainContent(QStringLiteral("Connection Pictures"), body, add);
    section->setObjectName(QStringLiteral("sectionConnectionPictures"));
    return section;
}
