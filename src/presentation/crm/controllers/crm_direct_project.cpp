/*
 * Resets the state groups behind the project form so that it opens empty: edit mode off, ids and
 * choices cleared, text holders renewed and the date set to today. The record values are written
 * under one ticket taken at the start, and the controller is asked for the contact and
 * customer-group choices along the way.
 */
#include "presentation/crm/controllers/crm_direct_project.h"

#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QDate>

namespace crmdirect {

void startDirectProject(CrmController& c) {
    CrmProjectState& p = c.projects();
    CrmLeadFormState& f = c.leadForm();
    CrmRecordState& r = c.record();
    // The user's tap: the form's record values on the record open now.
    const qb::RecordTicket life = r.ticket();
    c.shared().isEdit = false;
    r.isProductDirect.set(life, false);
    p.hasSystemData = false;
    c.menu().formMode = 1;
    // Neither call is awaited, so the resets below do not wait for the choices to arrive.
    c.fetchListContact();
    c.fetchListCostumerGroup();
    f.contactId = QString();
    f.contactAddressId = QString();
    f.leadCategory = QString();
    f.leadType = QString();
    c.shared().leadId.set(life, QString());
    f.projectStatus = QString();
    p.systemType = QString();
    p.groupId = QString();
    for (TextFieldHolder* field : std::initializer_list<TextFieldHolder*>{&f.electricalUse, &f.clientName, &f.description, &f.estimatedMonthlyBill, &p.projectNo,
                                   &p.projectName, &r.amountFinal, &p.capacity, &p.storageCapacity, &p.contractNo,
                                   &r.ppnField})
        field->renew();
    // Stored as ISO text from the machine's local date, so 5 March 2025 becomes "2025-03-05".
    p.projectDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The button reads "Selected Date" while the store would send today.
    p.projectDateText = QString();
}

}  // namespace crmdirect
