#pragma once
#include "engine/core/Channel.h"
#include "framework/events/ChannelTypes.h"

// The shop's customers and the VIP visit. Every list is raised directly by
// the customer code; there are no raise operations.
class CustomerEvents {
public:
    using Customer = Shop::Actors::Customers::Base::Customer;
    using CustomerSettings = Shop::Actors::Customers::Base::CustomerSettings;

    CustomerEvents() = delete;

    inline static engine::Channel<> OnGet;
    inline static engine::Channel<> OnRelease;
    inline static engine::Channel<Customer*> OnArrived;
    inline static engine::Channel<Customer*> OnWorkerAssigned;
    inline static engine::Channel<Customer*> OnOrderPlaced;
    inline static engine::Channel<Customer*> OnOrderReceived;
    inline static engine::Channel<CustomerSettings*> OnVIPCustomerArrived;  // the job the VIP offers
    inline static engine::Channel<> OnVIPCustomerSuccess;
    inline static engine::Channel<> OnVIPCustomerLeave;
    inline static engine::Channel<> OnVIPCustomerLeft;
};
