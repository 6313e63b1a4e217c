#pragma once
// Identifies the form of the page shown: its fields join it, and validating the form runs the
// check of every field still alive.
#include <QList>
#include <QObject>
#include <QPointer>

#include "infrastructure/component/atom/textfield/input_veltaro_text.h"

class FormKey : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void add(InputVeltaroText* field) { fields_.append(field); }
    // True when every field passes.
    bool validate() {
        bool ok = true;
        for (const auto& f : fields_)
            if (f && !f->validate()) ok = false;
        return ok;
    }

private:
    QList<QPointer<InputVeltaroText>> fields_;
};
