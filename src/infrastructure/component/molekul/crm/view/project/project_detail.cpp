/*
 * Builds the CRM page of the open project and runs its pencil, which copies the loaded project
 * into the shared project form. The page joins an info panel to stage tabs, giving the tab builder
 * a maker that turns each section into a ProjectImage. The pencil is a coroutine: it waits for the
 * contacts, then for the contact's addresses, then writes the fields, closes the page's route and
 * last switches the menu to the form. After each wait it tests that the controller is alive and
 * the same record still open, since both can change while it is suspended.
 */
#include "infrastructure/component/molekul/crm/view/project/project_detail.h"

#include "infrastructure/component/molekul/crm/view/crm_record_dialog.h"
#include "infrastructure/component/molekul/crm/view/project/atom/project_image.h"
#include "infrastructure/component/molekul/crm/view/project/project_stage_views.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_number_text.h"
#include "presentation/crm/controllers/project_stage_table.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace {

// A number the server sends as text, grouped with `decimals`; empty when it is none.
QString pencilNumber(const std::optional<QString>& value, int decimals) {
    if (!value) return {};
    bool ok = false;
    const double number = value->trimmed().toDouble(&ok);
    return ok ? FormatNumber::convertToComa(number, decimals) : QString();
}

// current() is read after renew(), so the text goes to the field the holder has after the renewal,
// not to the one before it.
void fillField(TextFieldHolder& field, const QString& text) {
    field.renew();
    field.current()->setText(text);
}

}  // namespace

// The callback keeps a QPointer, so a press after the controller has gone ends at the first test
// of editProject(). The returned Task is dropped: a QCoro coroutine starts at once and runs on
// without it.
ProjectDetailView::ProjectDetailView(CrmController& host, int pageRouteId, QWidget* parent)
    : RecordInfoPanel(host, Member::ProjectDetail,
                      [guard = QPointer<CrmController>(&host), pageRouteId] { editProject(guard, pageRouteId); }, parent) {}

// `c` and the route id are taken by value, so they live in the coroutine's frame and stay usable
// after each wait.
QCoro::Task<> ProjectDetailView::editProject(QPointer<CrmController> c, int pageRouteId) {
    if (!c) co_return;
    // The form is filled from the project open now: once another record opens, the edit ends
    // with nothing written and the screen as it is.
    const qb::RecordTicket life = c->projects().ticket();
    c->shared().isEdit = true;
    co_await c->fetchListContact();
    if (!c || !life.lives()) co_return;
    // A copy, so the fields written after the second wait come from the same snapshot as the
    // contact and id written before it, even if the controller's record is replaced meanwhile.
    const project::ProjectDetailRecord p = c->projects().projectDetail();
    CrmLeadFormState& form = c->leadForm();
    CrmProjectState& projects = c->projects();
    form.contactId = p.contactId.value_or(QString());
    projects.projectId.set(life, p.id.value_or(QString()));
    // The id is read back from the form, so it has to be set above first; a project without a
    // contact asks with an empty string.
    co_await c->fetchContactAddress(form.contactId());
    if (!c || !life.lives()) co_return;
    // Started, not awaited: the form's group choice fills when it comes.
    c->fetchListCostumerGroup();
    form.contactAddressId = p.contactAddressId.value_or(QString());
    form.leadCategory = p.category.value_or(QString());
    form.leadType = p.type.value_or(QString());
    fillField(form.electricalUse, pencilNumber(p.electricalUse, 0));
    fillField(form.clientName, p.clientName.value_or(QString()));
    fillField(form.description, p.desc.value_or(QString()));
    fillField(form.estimatedMonthlyBill, pencilNumber(p.estimatedMonthlyBill, 0));
    form.projectStatus = p.projectStatus.value_or(QString());
    // The type is tested first, so null, a number or the text "true" count as false, and
    // get<bool>() runs only on a real boolean.
    projects.hasSystemData = p.hasSystemData.is_boolean() && p.hasSystemData.get<bool>();
    fillField(projects.projectNo, p.projectNo.value_or(QString()));
    // An absent or empty value is put in the field as the word "null", not left blank.
    const QString sub = p.projectSub.value_or(QString());
    fillField(projects.projectSub, sub.isEmpty() ? QStringLiteral("null") : sub);
    fillField(projects.projectName, p.projectName.value_or(QString()));
    // Only the first ten characters count, so "2024-01-05T20:30:00Z" stays 5 January whatever the
    // time zone. It is stored as "2024-01-05T00:00:00" and shown as "05 January 2024"; an absent
    // or unreadable date empties both.
    const QDate day = QDate::fromString(p.projectDate.value_or(QString()).left(10), QStringLiteral("yyyy-MM-dd"));
    projects.projectDate = day.isValid() ? QDateTime(day, QTime(0, 0)).toString(Qt::ISODate) : QString();
    projects.projectDateText =
        day.isValid() ? QLocale(QLocale::English).toString(day, QStringLiteral("dd MMMM yyyy")) : QString();
    // Only the exact text "Indirect" makes the project indirect; a missing lead type counts as
    // direct.
    c->record().isProductDirect.set(life, p.leadType.value_or(QString()) != u"Indirect");
    fillField(projects.capacity, pencilNumber(p.capacity, 2));
    fillField(projects.contractNo, p.contractNo.value_or(QString()));
    fillField(c->record().amountFinal, pencilNumber(p.amountFinal, 0));
    fillField(projects.storageCapacity, pencilNumber(p.storageCapacity, 2));
    // The open record's VAT, so an update keeps it when the last load stopped before it.
    fillField(c->record().ppnField, pencilNumber(p.vatPercent, 0));
    projects.groupId = p.group ? p.group->id.value_or(QString()) : QString();
    projects.systemType = p.systemType.value_or(QString());
    // These two steps come last so that the form is completely filled before the page goes and the
    // form is shown.
    CrmRecordDialog::closeStaying(pageRouteId);
    c->menu().formMode = 1;
}

// The current route id is read while the page is being built and is the one the pencil closes
// later, so the page must be built while its own route is the current one.
ProjectDetail::ProjectDetail(CrmController* controller)
    : StagePage(QStringLiteral("ProjectDetail"), QStringLiteral("Project Detail"),
                new ProjectDetailView(*controller, qb::Navigator::instance().currentPageRouteId()),
                projectstageviews::tabSet(QStringLiteral("ProjectDetailContent"), QString(), controller->controllerProject(),
                                          [controller](const projectstages::Section& s) {
                                              // This must stay a reference: stagePictures() keeps
                                              // the address of the list for later reads, and a
                                              // local copy would be gone by then. `s.list` is a
                                              // member pointer that picks the section's list.
                                              const ProjectStageImages& images = controller->projects();
                                              return new ProjectImage(
                                                  {.controller = controller,
                                                   .pictures = stagePictures(images.*s.list),
                                                   .category = QString::fromUtf16(s.category),
                                                   .title = QString::fromUtf16(s.categorySub),
                                                   .showDate = s.showDate,
                                                   .hint = s.note ? std::optional<QString>(QString::fromUtf16(s.note))
                                                                  : std::nullopt});
                                          })),
      controller_(controller) {
    // The unchecked cast holds because the panel handed to StagePage above is a ProjectDetailView;
    // passing another kind there means changing this line too.
    view_ = static_cast<ProjectDetailView*>(panel());
}
