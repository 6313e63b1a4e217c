#pragma once
class FakeBackend;
// Survey and installation jobs of the demo surveyor and engineer (jobs "2041" and "1977" among them).
void installMyJobsDemo(FakeBackend& backend);
