// The demo back end's skills, role requests and network, as the profile tabs use them.
#include "await_task.h"
#include "datalayers/service/remote/profil_service.h"
#include "fake_backend.h"
#include "test_registry.h"

#include <QTest>

void installProfilTabsDemo(FakeBackend& backend);

namespace {
// Counts the levels below a list: an empty list gives 0, and each list adds one to the depth of
// its deepest child. A lone node with no downlines gives 1, and a chain of four gives 4.
int depth(const QList<profile::Network>& nodes) {
    int d = 0;
    for (const auto& n : nodes) d = qMax(d, 1 + depth(n.downlines));
    return d;
}
}  // namespace

class ProfileDemoTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    std::unique_ptr<ProfilService> service;

private slots:
    void init() {
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        installProfilTabsDemo(*backend);
        // The service takes its address from the running back end, so the back end must have
        // started before this line; cleanup() goes the other way and drops the service first.
        service = std::make_unique<ProfilService>(backend->baseUrl());
    }
    void cleanup() {
        service.reset();
        delete backend;
    }

    void skillsAreReplaced() {
        const auto catalogue = awaitTask(service->fetchSkill());
        QVERIFY(catalogue && catalogue->data);
        QCOMPARE(catalogue->data->data.size(), 100);
        // The page holds exactly 100 skills while the total is larger, which shows that the
        // catalogue is cut to a page and not simply 100 entries long.
        QVERIFY(catalogue->data->meta->total.value_or(0) > 100);
        const auto own = awaitTask(service->fetchProfilSkill());
        QVERIFY(own && !own->data.isEmpty());
        // The list replaces the user's skills rather than adding to them. The repeated "2" is
        // stored once and the empty id is dropped, so four entries leave two, in the order sent.
        QVERIFY(awaitTask(service->upgradeSkill({"2", "2", "", "77"}))->status.value_or(false));
        const auto after = awaitTask(service->fetchProfilSkill());
        QCOMPARE(after->data.size(), 2);
        QCOMPARE(after->data.at(0).id, std::optional<QString>("2"));
        QCOMPARE(after->data.at(1).id, std::optional<QString>("77"));
        // One empty string is how an empty choice is sent; it must succeed and leave no skills
        // behind.
        QVERIFY(awaitTask(service->upgradeSkill({""}))->status.value_or(false));
        QVERIFY(awaitTask(service->fetchProfilSkill())->data.isEmpty());
    }

    void requestsOpenAndCancel() {
        const auto groups = awaitTask(service->fetchRolesRequest());
        QVERIFY(groups && groups->data.size() >= 2);
        const QString roleId = groups->data.at(1).roles.at(0).id.value_or(QString());
        auto openOnes = [this] {
            QStringList ids;
            const auto reply = awaitTask(service->fetchRolesProfil());
            for (const auto& r : reply->data)
                if (r.status == QStringLiteral("Open")) ids << r.id.value_or(QString());
            return ids;
        };
        // The demo data may already hold open requests, so the later checks compare against this
        // count instead of a fixed number.
        const int before = int(openOnes().size());
        QVERIFY(awaitTask(service->upgradeRolesProfil(roleId))->status.value_or(false));
        // A refusal comes back as a 422, which the call frame reports as no reply.
        const auto refused = awaitTask(service->upgradeRolesProfil(QString()));
        // Both forms of refusal pass: no reply, or a reply with status false. A reply without a
        // status reads as true here and fails the check.
        QVERIFY(!refused || !refused->status.value_or(true));
        const QStringList open = openOnes();
        QCOMPARE(open.size(), before + 1);
        // The id at the end of the list is taken as the request just added. Cancelling it must
        // bring the count back, and the row must stay in the list as "Canceled".
        QVERIFY(awaitTask(service->upgradeRolesProfilCancel(open.last()))->status.value_or(false));
        QCOMPARE(openOnes().size(), before);
        bool canceled = false;
        const auto reply = awaitTask(service->fetchRolesProfil());
        for (const auto& r : reply->data)
            canceled = canceled || (r.id == open.last() && r.status == QStringLiteral("Canceled"));
        QVERIFY(canceled);
    }

    void networkFourLevels() {
        const auto n = awaitTask(service->fetchNetwork());
        QVERIFY(n && n->data);
        // Measured from the user's downlines, so the user at the top is not counted as a level.
        QCOMPARE(depth(n->data->downlines), 4);
    }
};

QB_TEST(ProfileDemoTest)
#include "profile_demo_test.moc"
