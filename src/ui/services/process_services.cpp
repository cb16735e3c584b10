/*
 * Keeps the process-wide services in a function-local static, so they exist, all null, before
 * anything installs them.
 */
#include "ui/services/process_services.h"

#include <utility>

namespace quorvel {
namespace {

ProcessServices& Installed() {
  static ProcessServices services;
  return services;
}

}  // namespace

ProcessServices InstallProcessServices(ProcessServices services) {
  // The previous services are returned so that a caller can put them back later, as QtPlatform's
  // destructor does.
  return std::exchange(Installed(), services);
}

const ProcessServices& CurrentProcessServices() { return Installed(); }

}  // namespace quorvel
