// The deletion tool's listing pass: the news file is copied to the work copy
// and its entries are found on the way, by the one reading of entries, so the
// file is read only once.
#pragma once

#include <string_view>

#include "news/entries.h"
#include "platform/files/files.h"

namespace deletion {

// Copies the news file to the work copy and finds its entries on the way.
// False when the copy could not be made (the news file is not touched).
bool copy_and_scan(platform::Files& files, std::string_view news_name, std::string_view work_copy,
                   news::NewsScan& scan);

}  // namespace deletion
