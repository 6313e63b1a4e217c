#pragma once
// A text field of a record's state group: each opening of the record gives it a fresh, empty
// field, as it empties every other field of the group, and a reply fills it only through a live
// ticket of that record. The user types into `current()` as into any text field.
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/state_group.h"

class GroupTextField : public TextFieldHolder, private qb::GroupMember {
public:
    GroupTextField() = default;

    // A fresh field holding `text`, while `t` is a live ticket of the group's record; returns
    // whether it wrote.
    bool fill(const qb::RecordTicket& t, const QString& text) {
        if (!admits(t)) return false;
        TextFieldHolder::renew();
        if (!text.isEmpty()) current()->setText(text);
        return true;
    }
    // A fresh, empty field, on the same terms.
    bool renew(const qb::RecordTicket& t) { return fill(t, QString()); }

private:
    using TextFieldHolder::renew;
    void reset() override { TextFieldHolder::renew(); }
};
