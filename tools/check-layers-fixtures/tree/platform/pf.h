#pragma once
int pf_value();
