#pragma once
// The base of an indexed list's items: the group letter and whether the row shows its header.
#include <QString>

class ISuspensionBean {
public:
    virtual ~ISuspensionBean() = default;
    virtual QString getSuspensionTag() const = 0;

    // True on the first item of each run of equal tags, once the list has been flagged.
    bool showHeader = false;

protected:
    ISuspensionBean() = default;
    ISuspensionBean(const ISuspensionBean&) = default;
    ISuspensionBean& operator=(const ISuspensionBean&) = default;
};
