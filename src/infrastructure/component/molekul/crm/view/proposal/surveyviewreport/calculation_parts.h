#pragma once
// The pieces both PV calculation pages (the editable one and its read-only twin) draw from their
// host: the titled cards with their empty state, the fields, the row of roof cards, the Summary
// and the attachments grid. Each shows what the host holds; the editable page passes what its
// controls do.
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/building_report_band.h"

class BuildingReportHost;
class GlobalAppBar;
class InputVeltaroText;
class MediaTile;
class QVBoxLayout;
class TextEditingController;

namespace calculationparts {

// The roofs drawn: `roofsLength`, bounded by the sizes of the three roof lists.
int roofCount(BuildingReportHost& host);
// "(20 pcs)": the pieces as a decimal number with every ".0" removed.
QString piecesText(double pieces);
// Roof `index`'s Wp times its pieces, each read from its grouped text (empty reads 0).
double roofWatts(BuildingReportHost& host, int index);

// "No data " with the calculation picture, in place of a card's content.
QWidget* noData();
// A titled card of the page around `content`.
QWidget* section(const QString& title, const char* name, QWidget* content);

struct FieldSpec {
    QString label;
    QString hint;
    QString unit;  // empty: no unit box
    bool number = false;
    int maxLines = 1;  // a shown (not edited) free text wraps and grows up to this many lines
};
inline const FieldSpec kPvPanels{QStringLiteral("PV Panels"), QStringLiteral("e.g. 30"), QStringLiteral("Wp"), true};
inline const FieldSpec kQuantityPv{QStringLiteral("Quantity of PV Panels"), QStringLiteral("e.g. 30"), QStringLiteral("pcs"),
                                   true};
// Two lines: a shown description wider than the card reads whole and the card still fits its row.
inline const FieldSpec kDescPv{QStringLiteral("Description"), QStringLiteral("e.g. Arah Barat Daya"), {}, false, 2};

// A field bound to `controller`: numbers take digits only, grouped with ".", right-aligned; a
// field that is not `editable` is greyed and takes no input. `onChanged` follows the user's edits.
// `groupDigits` false: digits only, as typed (the field-job page).
InputVeltaroText* field(const FieldSpec& spec, TextEditingController* controller, bool editable, const QString& name,
                        std::function<void()> onChanged = {}, bool groupDigits = true);

// "Quantity of PV DC Cable" and "Quantity of PV AC Cable" side by side.
QWidget* cableRow(BuildingReportHost& host, bool editable, bool groupDigits = true);
// "Inverter Type" (with the page's hint) and "Quantity of Inverter" side by side.
QWidget* inverterRow(BuildingReportHost& host, const QString& typeHint, bool editable, bool groupDigits = true);

struct RoofRowOptions {
    bool editable = false;
    // Edit mode: a roof's close button (its index), the "Add Roof" tile, an edit of a roof's Wp
    // or count.
    std::function<void(int)> onRemove;
    std::function<void()> onAdd;
    std::function<void()> onValueChanged;
    // The number fields group with "." while typing (false: digits as typed).
    bool groupDigits = true;
};
// The roofs side by side in a row that scrolls sideways, 300 high, each card 240 wide; in edit
// mode a close button on each card and the "Add Roof" tile last.
QWidget* roofRow(BuildingReportHost& host, const RoofRowOptions& o);

// The Summary card: one line per roof with its power, then the host's totals. The lines follow
// the roofs' fields, the total follows the host's two totals.
class Summary : public QWidget {
    Q_OBJECT
public:
    explicit Summary(BuildingReportHost& host, QWidget* parent = nullptr);
    void refill();

private:
    BuildingReportHost& host_;
    QPointer<QObject> hostObject_;
    QVBoxLayout* rows_ = nullptr;
};

// The saved attachments in a dashed box 150 high: six columns, the first five attachments (the
// fifth veiled with "+N" when there are more), and in edit mode the "+" tile after them. A tile's
// width-to-height ratio follows the window's width; the grid does not scroll.
class AttachmentGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThumbnails = 5;
    static constexpr int kColumns = 6;
    static constexpr int kHeight = 150;
    static constexpr int kSpacing = 5;
    struct Options {
        QStringList urls;
        bool addTile = false;
        // The picture of tiles 1 to 4 in a square this wide, centred; 0 fills the tile.
        int pictureSide = 0;
        std::function<void(int)> onTap;
        std::function<void()> onAdd;
    };
    explicit AttachmentGrid(Options o, QWidget* parent = nullptr);

    // 2 above 1 560 logical pixels, 1.5 above 1 150, else 1.
    static qreal tileRatio(int windowWidth);
    QList<MediaTile*> tiles() const { return tiles_; }
    QWidget* plusTile() const { return plus_; }
    // Tints tile `index` when it is one of the first four.
    void markSelected(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void placeTiles();

    Options o_;
    QWidget* area_ = nullptr;
    QList<MediaTile*> tiles_;
    QWidget* plus_ = nullptr;
    QPointer<QWidget> watchedWindow_;
};

struct PageOptions {
    // Which number the band's record line shows.
    buildingband::RecordRule numbering = buildingband::RecordRule::Report;
    // Edit mode: fields enabled, the roofs' controls, the "+" tile, and the cards shown without a
    // saved calculation.
    bool editable = false;
    QString inverterHint;
    // The roofs' options; their `groupDigits` also rules the cable and inverter counts.
    RoofRowOptions roofs;
    int attachmentPictureSide = 0;
    std::function<void(int)> onAttachmentTap;
    std::function<void()> onAttachmentAdd;
    // Right of the building's name, in this order.
    QList<QWidget*> actions;
};
struct Page {
    QWidget* card = nullptr;
    AttachmentGrid* grid = nullptr;  // null while the array card shows its empty state
};
// The page card: the band, the building's name with the actions, a divider, and the three cards
// "Estimated PV Array" (roofs, Summary, attachments), "Estimated PV Cable" and "Inverter Type".
Page page(BuildingReportHost& host, const PageOptions& o);
// The URLs of the host's saved attachments, in order.
QStringList attachmentUrls(BuildingReportHost& host);
// What "Save" downloads: those URLs without the attachments that have no address.
QStringList savedAttachmentUrls(BuildingReportHost& host);

// The page's frame: the app bar "<title> / Survey Result / <category>", kept on the host's
// category, over the padded box that is returned.
QVBoxLayout* frame(QWidget* page, BuildingReportHost& host, const QString& title, GlobalAppBar** appBar);
// Runs `redraw` on every change of the band and of the calculation the pages draw (the Summary
// and the totals follow on their own).
void onChange(BuildingReportHost& host, QObject* context, const std::function<void()>& redraw);

}  // namespace calculationparts
