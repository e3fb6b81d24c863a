/*
 * Applies ENGINE_STRUCT to the five saved record types, whose own Describe functions list their
 * fields by name.
 */
#include "framework/data/SavedRecords.h"

ENGINE_STRUCT(Brackwell::Manager::Data::Types::ProgressionData)
ENGINE_STRUCT(Brackwell::Manager::Data::Types::MoneyData)
ENGINE_STRUCT(Brackwell::Manager::Data::Types::ShopMachineData)
ENGINE_STRUCT(Brackwell::Manager::Data::Types::ShopCustomerVIPData)
ENGINE_STRUCT(Brackwell::Manager::Data::Types::ShopUpgradesData)
