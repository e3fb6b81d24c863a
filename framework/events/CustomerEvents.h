#pragma once
#include "engine/core/Event.h"
#include "framework/events/ChannelTypes.h"

// The shop's customers and the VIP visit. Every list is raised directly by
// the customer code; there are no raise operations.
class CustomerEvents {
public:
    using Customer = Shop::Actors::Customers::Base::Customer;
    using CustomerSettings = Shop::Actors::Customers::Base::CustomerSettings;

    CustomerEvents() = delete;

    inline static engine::Event<> OnGet;
    inline static engine::Event<> OnRelease;
    inline static engine::Event<Customer*> OnArrived;
    inline static engine::Event<Customer*> OnWorkerAssigned;
    inline static engine::Event<Customer*> OnOrderPlaced;
    inline static engine::Event<Customer*> OnOrderReceived;
    inline static engine::Event<CustomerSettings*> OnVIPCustomerArrived;  // the job the VIP offers
    inline static engine::Event<> OnVIPCustomerSuccess;
    inline static engine::Event<> OnVIPCustomerLeave;
    inline static engine::Event<> OnVIPCustomerLeft;
};
