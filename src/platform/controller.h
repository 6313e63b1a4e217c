#pragma once
#include <QObject>

namespace qb {

// A screen's controller: made at first lookup (onInit), told once its page is shown (onReady),
// and closed when its route leaves the stack (onClose), after which it is deleted.
class Controller : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void onInit() {}
    virtual void onReady() {}
    virtual void onClose() {}
};

}  // namespace qb
