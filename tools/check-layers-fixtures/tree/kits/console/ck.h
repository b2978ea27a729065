#pragma once
int ck_value();
