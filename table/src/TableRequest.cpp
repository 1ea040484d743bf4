// Placeholder until the request lands: it only blanks the field.
#include "table/TableRequest.h"

namespace table {

void RunTableRequest(RequestView& view, Table&, const std::filesystem::path&) { view.BlankField(); }

}  // namespace table
