<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>EulaPage</name>
    <message>
        <source>EULA</source>
        <translation>END USER LICENSE AGREEMENT

Halvor Parlance

This agreement is between you and the provider of your communications service ("the Provider"). By selecting "I Agree" you accept its terms. If you do not accept them, select "Cancel": the program will not be set up and you may not use it.

1. Licence. The Provider grants you a personal, non-exclusive, non-transferable licence to install and use the program on computers that you own or control, solely to use the communications service to which you subscribe.

2. Restrictions. You may not copy the program except as needed for its use and for a backup copy, and you may not sell, rent, lend, sublicense or otherwise transfer it. You may not reverse engineer, decompile or disassemble the program except where the law allows it despite this restriction.

3. Service. Calls, messages, presence and the other features of the program depend on the communications service, on your network and on your computer. The Provider may change or end the service under the terms of your service agreement.

4. Emergency calls. The program may not support calls to emergency services in every place and on every network. Keep another means of calling emergency services available at all times.

5. Your data. The program keeps your settings, your sign-in details (when you choose to remember them) and the history of your communications on your computer. The service processes your communications as described in your service agreement.

6. Open-source components. The program contains components licensed under their own open-source licences; the About window lists them. Those licences govern those components.

7. No warranty. The program is provided "as is", without warranty of any kind, to the extent permitted by law.

8. Limitation of liability. To the extent permitted by law, the Provider is not liable for indirect, incidental or consequential damages arising from the use of the program.

9. Termination. This licence ends when you stop using the service or fail to comply with this agreement. You must then remove the program from your computers.

10. Law. This agreement is governed by the law of the place where the Provider has its registered office, unless the law of your country requires otherwise.</translation>
    </message>
</context>
</TS>
