#pragma once
// The records of the record info panel's demo and screenshots: leads in "Proposal" and
// "Commission", bids in "Offer" and "Proposal Revision" and a project, with contacts, two-line
// site addresses, chat rooms and priorities.
#include "platform/record.h"

#include <QString>
#include <QStringList>

namespace stage_panel_samples {

struct Sample {
    QString id;
    QString kind;   // "Lead", "Bid" or "Project"
    QString stage;  // its `status_sub`
    QString path;   // the show path of its loader, from "/api/v1/"
};
QList<Sample> samples();
// The record (the reply's `data`) of a sample; a project's stage pictures lie under
// `pictureBase` + "project/" (a fixed address the tests never load when empty).
qb::Json record(const QString& id, const QString& pictureBase = {});

}  // namespace stage_panel_samples
