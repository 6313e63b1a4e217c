#pragma once
// The installation job list of My Jobs: "Installation", the search on the screen's one search
// field, placeholders while a page loads, one two-band card per job (its title and as many red
// stars as its priority over the client's name), the empty state and the page bar. A tap opens
// the job under the screen's veil.
#include <QPointer>
#include <QWidget>

#include <optional>

class MyjobsController;
class PagedListFrame;

class InstallationMyJobs : public QWidget {
    Q_OBJECT
public:
    explicit InstallationMyJobs(MyjobsController* controller, QWidget* parent = nullptr);

    PagedListFrame* frame() const { return frame_; }

    // The title of a job on its card and on its page: in "Proposal Revision" the bid number with
    // " v" and the version unless it is 1 or none, then a blank and the site; in any other stage
    // the lead number, a blank and the site. Without a site the card keeps a blank after a
    // version; the page does not.
    static QString jobTitle(const QString& statusSub, const QString& leadNo, const QString& bidNo,
                            std::optional<qint64> bidVersion, const std::optional<QString>& site, bool onCard);

private:
    QPointer<MyjobsController> controller_;
    PagedListFrame* frame_ = nullptr;
};
