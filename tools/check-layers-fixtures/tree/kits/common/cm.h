#pragma once
int cm_value();
