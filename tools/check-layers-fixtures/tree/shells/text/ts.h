#pragma once
int ts_value();
