#pragma once
// Registers the component types of the Xeno chapters screen with the template factory,
// and fills the hooks through which LocalXeno reaches the screen. The client's
// composition calls both with the other modes' registrations.

void RegisterXenoComponents();
void InstallXenoHooks();
