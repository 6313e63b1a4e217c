#pragma once
// Renaming and removing the open building, which only the CRM controller can do: a building page
// reaches these through `BuildingReportHost::buildingEdits()` (null on the bid and project hosts)
// and offers them only while `statusSub` is "Survey" and the signed-in user created the building.
#include <QCoroTask>

class TextFieldHolder;

class BuildingEdits {
public:
    virtual ~BuildingEdits() = default;

    // The edit dialog's name field; the dialog puts a prefilled one here each time it opens.
    virtual TextFieldHolder& buildingName() = 0;
    // Renames the open building to `buildingName`'s text; on success "Update Building Successful"
    // and the building and its list reload. A refusal or failure shows nothing. True on success.
    virtual QCoro::Task<bool> fetchLeadBuildingDetailEdit() = 0;
    // Removes the open building; on success "Delete Building Successful" and the list reloads, a
    // refusal or failure says "Delete Building Unsuccessful" (the page has closed by then, so
    // silence would read as success). True on success.
    virtual QCoro::Task<bool> fetchLeadBuildingDetailDelete() = 0;
};
