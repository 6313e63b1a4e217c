#pragma once
class FakeBackend;
// Survey and installation jobs of the demo surveyor and engineer (jobs "2041", taken by the
// surveyor, and "1977" among them).
void installMyJobsDemo(FakeBackend& backend);
