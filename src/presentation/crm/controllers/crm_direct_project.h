#pragma once
// "Add Direct Project" of the CRM's project tab: the project form with empty values, its
// contact and customer-group choices loading, the project date today.
class CrmController;

namespace crmdirect {

void startDirectProject(CrmController& c);

}  // namespace crmdirect
