#pragma once
// Registers the component types of the developer tools with the component factory and
// installs the offline client's ability text reader in the ability factory.
void RegisterToolsComponents();
