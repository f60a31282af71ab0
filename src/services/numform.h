// Numbers formatted by a picture template of "#" digit positions.
#pragma once

#include <string>
#include <string_view>

namespace services {

// "##" gives " 7" for 7 and "42" for 42.
void NUMFORM(std::string_view tmpl, double number, std::string& result);

}  // namespace services
