/*
 * Prepares "/home": the app bar seams first, then the lazy registration of its controller.
 */
#include "infrastructure/navigation/bindings/controllers/home_controller_binding.h"

#include "platform/registry.h"
#include "presentation/home/controllers/home_controller.h"

void HomeControllerBinding::dependencies() {
    // AppStart::run makes this call too, before the route table is set.
    HomeController::installAppBarSeams();
    qb::Registry::instance().lazyPut<HomeController>();
}
