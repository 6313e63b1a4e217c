/*
 * Builds the "Edit Content" dialog over a pictures panel and wires it to follow that panel. The
 * grid's source keeps no list of its own: its lambdas read the panel's state at the moment they
 * are called. A tile's tap selects the item in that state, and the date and notes fields fill
 * because they show the state's own text controllers. When the panel swaps its state it emits
 * stateReplaced, upon which the grid is told that its items changed and the fields are built anew
 * on the new state.
 */
#include "infrastructure/component/molekul/crm/view/project/atom/edit_content_dialog.h"

#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/extentions/is_image_file.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/project/atom/project_image.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/cardsubcategory/card_sub_category_dialogs.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_dialogs.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_viewer.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int kEditContentWidth = 500;
constexpr int kEditContentHeight = 250;

// Chooses item `row` of the panel's state, then previews it by its kind.
void previewStageItem(QPointer<ProjectImage> panel, int row) {
    // Looked up at the tap and not captured earlier, because a rebuild of the panel replaces the
    // state; the row is then checked against the list as it is now.
    StageMediaState* state = panel ? panel->state() : nullptr;
    if (!state || row < 0 || row >= state->items().size()) return;
    // A copy, as the document dialog's callback may run after the list that held the item is gone.
    const QString url = state->items().at(row).url;
    // A video is loaded paused at its start here.
    state->selectMediaItem(row);
    switch (mediaKindOf(url)) {
    case MediaKind::Picture:
        SurveyMediaViewer::openFullScreen(url);
        break;
    case MediaKind::Video:
        SurveyMediaDialogs::videoDialog(state->controllerPlayer());
        break;
    case MediaKind::Document:
        SurveyMediaDialogs::documentDialog([url] { SurveyMediaDialogs::openDocument(url, false); });
        break;
    }
}

// "Date" (with `showDate`) and "Notes" of `state`, kept alive while they show it.
QWidget* editContentFields(StageMediaState* state, bool showDate) {
    auto* fields = new QWidget;
    fields->setObjectName(QStringLiteral("editContentFields"));
    auto* v = new QVBoxLayout(fields);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    // With no state the caller still gets a widget, just an empty one, so it can be placed and
    // later replaced like the filled kind.
    if (!state) return fields;
    if (showDate) {
        QWidget* date = stagemedia::dateField(state->selectedDate(), kEditContentWidth);
        date->setObjectName(QStringLiteral("editContentDate"));
        v->addWidget(date);
    }
    auto* notes = new InputVeltaroText({.controller = state->selectedNotesField(),
                                        .label = QStringLiteral("Notes"),
                                        .width = kEditContentWidth,
                                        .readOnly = true,
                                        .keyboardType = KeyboardType::Multiline,
                                        .minLines = 3,
                                        .maxLines = 3});
    notes->setObjectName(QStringLiteral("editContentNotes"));
    v->addWidget(notes);
    // Counts these fields as a viewer. If the panel retires the state now, the count of 1 keeps
    // it, and with it the text controllers shown here, until the fields are destroyed.
    state->viewerOpened();
    QPointer<StageMediaState> guard(state);
    // A widget emits destroyed after its children are deleted, so the text fields no longer use
    // the controllers when the count drops.
    QObject::connect(fields, &QObject::destroyed, [guard] {
        if (guard) guard->viewerClosed();
    });
    return fields;
}

}  // namespace

EditContentSource* EditContentDialog::sourceOf(ProjectImage* panel, QObject* parent) {
    // Guarded, as the source belongs to `parent` and not to the panel: once the panel is gone the
    // lambdas answer 0, an empty address or nothing.
    QPointer<ProjectImage> p(panel);
    auto* source = new EditContentSource(
        {.count = [p] { return p && p->state() ? int(p->state()->items().size()) : 0; },
         .url = [p](int row) { return p && p->state() ? p->state()->items().value(row).url : QString(); },
         .tile =
             [p](int row) -> QWidget* {
                 if (!p || !p->state()) return new QWidget;
                 // No "+n" veil on these tiles, since this grid lists the items beyond the panel's
                 // few as well.
                 MediaTile* tile = stagemedia::gridTile(p->state(), row, [p, row] { previewStageItem(p, row); }, nullptr, false);
                 tile->setObjectName(QStringLiteral("editContentTile%1").arg(row));
                 return tile;
             },
         .canDelete = [p](int row) { return p && p->canDelete(row); },
         // The item is named by its id from the tap on, whatever a reload does to the list.
         .onDelete =
             [p](int row) {
                 if (p && p->state() && row < p->state()->items().size()) p->openRemoval(p->state()->items().at(row).id);
             },
         .onAdd =
             [p] {
                 if (p) p->openUpload();
             }},
        parent);
    // The signal comes after the panel has its new state, so a grid that reads again on it gets
    // the new list.
    if (panel) QObject::connect(panel, &ProjectImage::stateReplaced, source, &EditContentSource::itemsChanged);
    return source;
}

int EditContentDialog::open(ProjectImage* panel) {
    if (!panel) return 0;
    // Copied here because the fields can be made again later, when the panel may no longer be
    // there to ask.
    const bool showDate = panel->options().showDate;
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("editContentBody"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    auto* heading = new KitLabel(QStringLiteral("Attach File"));
    heading->setObjectName(QStringLiteral("editContentHeading"));
    headingSemi5.copyWith(KitColor::darkText).applyTo(heading);
    v->addWidget(heading);
    auto* box = new DashedFrame;
    box->setObjectName(QStringLiteral("editContentBox"));
    box->setFixedSize(kEditContentWidth, kEditContentHeight);
    box->body()->addWidget(new EditContentGrid(sourceOf(panel, body)));
    v->addWidget(box);
    // A layout of its own, so that replaced fields land in the same place below the box.
    auto* fieldsBox = new QVBoxLayout;
    fieldsBox->setContentsMargins(0, 0, 0, 0);
    v->addLayout(fieldsBox);
    // The fields follow the panel's state: a reload gives the panel a fresh one.
    QPointer<ProjectImage> p(panel);
    // The shared pointer gives both copies of the lambda, the connected one and the one called
    // below, the same slot; the inner pointer turns null if the widget is deleted elsewhere.
    auto current = std::make_shared<QPointer<QWidget>>();
    const auto showFields = [p, fieldsBox, current, showDate] {
        if (*current) {
            (*current)->hide();
            (*current)->deleteLater();
        }
        *current = editContentFields(p ? p->state() : nullptr, showDate);
        fieldsBox->addWidget(*current);
    };
    // With `body` as the context the connection ends with the dialog's content.
    QObject::connect(panel, &ProjectImage::stateReplaced, body, showFields);
    // The panel emitted its signal for the present state long before this connection, so the first
    // fields are made by hand.
    showFields();
    return DialogVeltaro::confirmationDialog(MainAxisAlignment::Center,
                                             {.titleHeading = panel->options().title, .column = body, .hide = false});
}
